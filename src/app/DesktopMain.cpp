// stallstream: the desktop game.
#include "app/desktop/DesktopApp.h"

int main(int argc, char** argv) { return stall::RunDesktopApp(argc, argv); }
