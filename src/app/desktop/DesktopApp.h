// The desktop game: a resizable SDL window, mouse and multi-touch, sound through the engine's mixer,
// the SQLite save in the user's data folder, and the simulator's script language played in the real
// window.
#pragma once

namespace stall {

// Runs the desktop game; returns the process exit code.
int RunDesktopApp(int argc, char** argv);

}  // namespace stall
