#include "platform/web/WebDevice.h"

#include "engine/Log.h"

extern "C" void stall_page_keep_awake(int awake);

namespace stall {

void WebDevice::KeepScreenAwake(bool awake) { stall_page_keep_awake(awake ? 1 : 0); }

void WebDevice::Quit() { Log::Info("quit asked for: a web page stays open, so the game goes on"); }

}  // namespace stall
