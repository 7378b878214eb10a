// `stallstream-sim balance`: plays whole playthroughs with a named player model and prints the
// per-stage pacing table, optionally the chart and the pacing check. Reads no wall clock.
#pragma once

namespace stall {

// argv[0] is "balance"; returns 0, 1 when --check finds a bound broken, 2 for a usage or run error.
int RunBalanceApp(int argc, char** argv);

}  // namespace stall
