/*
 * Routes each log line to one process-wide listener, or to stderr when that listener has no sink;
 * LogCapture swaps itself in as the listener and puts the previous one back when destroyed.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace stall {

namespace {
Log::Listener& Current() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static Log::Listener listener;
  return listener;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

bool Log::IsListening(LogLevel level) {
  const Listener& listener = Current();
  return !listener.sink || level >= listener.lowest;
}

void Log::Write(LogLevel level, std::string_view line) {
  const Listener& listener = Current();
  if (listener.sink) {
    // With a sink installed, a line below its level is dropped, not sent to stderr instead.
    if (level >= listener.lowest) listener.sink(level, line);
    return;
  }
  ToStderr(level, line);
}

void Log::ToStderr(LogLevel level, std::string_view line) {
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) { return SetListener({std::move(sink), LogLevel::Info}).sink; }

Log::Listener Log::SetListener(Listener listener) {
  // stderr takes every level, so a listener without a sink keeps none of its own.
  if (!listener.sink) listener.lowest = LogLevel::Info;
  Listener previous = std::move(Current());
  Current() = std::move(listener);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = Log::SetListener({[this](LogLevel level, std::string_view text) {
                                  // The text is copied because the view may point into a temporary
                                  // string of the caller.
                                  lines_.push_back({level, std::string(text)});
                                },
                                LogLevel::Info});
}

// Captures may nest if they end in reverse order, as each restores the listener it replaced.
LogCapture::~LogCapture() { Log::SetListener(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& line : lines_) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace stall
