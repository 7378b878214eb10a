// The simulator program: parses the command line, builds a headless engine and runs a script.
#pragma once

namespace stall {

int RunSimApp(int argc, char** argv);

}  // namespace stall
