#include "app/sim/SimApp.h"

#include <cstdio>

namespace stall {

int RunSimApp(int, char**) {
  std::puts("stallstream-sim: the game scene is not built yet");
  return 0;
}

}  // namespace stall
