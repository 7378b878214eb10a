/*
 * Forwards device requests to the page's C functions, turning flags into 0 or 1 and back, except
 * for quitting, which does nothing beyond a log line.
 */
#include "platform/web/WebDevice.h"

#include "engine/Log.h"

extern "C" void stall_page_keep_awake(int awake);
extern "C" int stall_access_prefers_reduced_motion();
extern "C" void stall_access_vibrate(int milliseconds);

namespace stall {

void WebDevice::KeepScreenAwake(bool awake) { stall_page_keep_awake(awake ? 1 : 0); }

void WebDevice::Quit() { Log::Info("quit asked for: a web page stays open, so the game goes on"); }

bool WebDevice::PrefersReducedMotion() const { return stall_access_prefers_reduced_motion() != 0; }

void WebDevice::Vibrate(int milliseconds) { stall_access_vibrate(milliseconds); }

}  // namespace stall
