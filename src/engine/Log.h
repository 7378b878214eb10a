// The developer log: plain, warning and error lines for diagnostics. Players never see it.
// Lines go to stderr unless a sink is installed (tests and the simulator capture them).
// It must not drop a line that someone listens for, nor change a line's text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stall {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Who receives the lines, and the least severe level it takes; lines below it are not written.
  struct Listener {
    Sink sink;
    LogLevel lowest = LogLevel::Info;
  };

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // True when a line at level would be written; lets a hot path skip building a line nobody takes.
  static bool IsListening(LogLevel level);

  // Replaces the sink, taking every level; an empty sink restores stderr. Returns the previous one.
  static Sink SetSink(Sink sink);
  // Replaces the listener (an empty sink restores stderr, which takes every level). Returns the previous one.
  static Listener SetListener(Listener listener);
  // Writes a line to stderr as the log does without a listener: a sink for SetListener.
  static void ToStderr(LogLevel level, std::string_view line);
};

// Installs a sink for its lifetime and collects every line (tests, the simulator's state line).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Listener previous_;
};

}  // namespace stall
