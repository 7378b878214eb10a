// stallstream: the desktop game.
#include "platform/sdl/SdlApp.h"

int main(int argc, char** argv) { return stall::RunDesktopApp(argc, argv); }
