// stallstream-sim: the headless, scripted, deterministic game.
#include "app/sim/SimApp.h"

int main(int argc, char** argv) { return stall::RunSimApp(argc, argv); }
