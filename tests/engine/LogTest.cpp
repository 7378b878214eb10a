// The developer log's listeners: who gets which lines, and when a hot path may skip building one.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace stall {
namespace {

// Owns its text, because the sink is handed a view that need not outlive the call.
struct Received {
  LogLevel level;
  std::string text;
};

// Installs a listener collecting into lines for its lifetime, restoring whatever was there before.
class ScopedListener {
 public:
  // Holds lines by reference, so the vector must be declared before the listener and outlive it.
  // SetListener hands back the listener it replaces, which is kept for the destructor.
  ScopedListener(std::vector<Received>& lines, LogLevel lowest)
      : previous_(Log::SetListener({[&lines](LogLevel level, std::string_view text) {
                                      lines.push_back({level, std::string(text)});
                                    },
                                    lowest})) {}
  ~ScopedListener() { Log::SetListener(std::move(previous_)); }
  // A copy would put the previous listener back a second time, so copying is ruled out.
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;

 private:
  Log::Listener previous_;
};

TEST(LogTest, ListenerTakesOnlyItsLevelsAndSaysSoBeforehand) {
  struct Case {
    LogLevel lowest;
    bool info, warning, error;
  };
  // The lowest level is itself included: with Warning as the lowest, warnings and errors arrive
  // and infos do not.
  const Case cases[] = {
      {LogLevel::Info, true, true, true},
      {LogLevel::Warning, false, true, true},
      {LogLevel::Error, false, false, true},
  };
  for (const Case& c : cases) {
    std::vector<Received> lines;
    // Lives for one pass of the loop, so each case starts from the listener that was there before
    // the test.
    ScopedListener listener(lines, c.lowest);
    EXPECT_EQ(Log::IsListening(LogLevel::Info), c.info);
    EXPECT_EQ(Log::IsListening(LogLevel::Warning), c.warning);
    EXPECT_EQ(Log::IsListening(LogLevel::Error), c.error);
    Log::Info("plain");
    Log::Warning("odd");
    Log::Error("broken");
    std::vector<std::string> texts;
    for (const Received& line : lines) texts.push_back(line.text);
    std::vector<std::string> expected;
    if (c.info) expected.push_back("plain");
    if (c.warning) expected.push_back("odd");
    if (c.error) expected.push_back("broken");
    EXPECT_EQ(texts, expected) << "lowest level " << static_cast<int>(c.lowest);
  }
}

TEST(LogTest, CaptureInsideAQuietListenerHearsEverythingAndGivesTheQuietOneBack) {
  std::vector<Received> outer;
  ScopedListener quiet(outer, LogLevel::Warning);
  {
    LogCapture capture;
    EXPECT_TRUE(Log::IsListening(LogLevel::Info));
    // The percent sign at the end would be damaged if the text were taken for a format string.
    Log::Info("alba buff apply : 30%");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "alba buff apply : 30%") << "the text is passed on unchanged";
  }
  EXPECT_FALSE(Log::IsListening(LogLevel::Info)) << "the quiet listener's level came back with it";
  Log::Info("dropped");
  Log::Warning("kept");
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(outer[0].text, "kept");
}

TEST(LogTest, WithoutASinkStderrTakesEveryLevel) {
  // An empty sink means stderr, whatever level came with it.
  Log::Listener previous = Log::SetListener({Log::Sink{}, LogLevel::Error});
  EXPECT_TRUE(Log::IsListening(LogLevel::Info));
  // Put back by hand, since ScopedListener always installs a sink and cannot set up the empty one
  // needed here.
  Log::SetListener(std::move(previous));
}

TEST(LogTest, SetSinkListensAtEveryLevelAndReturnsThePreviousSink) {
  std::vector<Received> outer;
  ScopedListener quiet(outer, LogLevel::Error);
  std::vector<std::string> seen;
  Log::Sink previous = Log::SetSink([&seen](LogLevel, std::string_view text) { seen.emplace_back(text); });
  EXPECT_TRUE(Log::IsListening(LogLevel::Info));
  Log::Info("plain");
  EXPECT_EQ(seen, std::vector<std::string>{"plain"});
  // Calling an empty std::function throws, so the test stops here if no sink came back.
  ASSERT_TRUE(previous);
  // The returned sink still writes into outer, which shows it is the one installed by quiet.
  previous(LogLevel::Error, "to the outer one");
  EXPECT_EQ(outer.size(), 1u);
  // Lets go of the sink that refers to seen before seen is destroyed; quiet's destructor then
  // restores the listener from before the test.
  Log::SetSink(Log::Sink{});
}

}  // namespace
}  // namespace stall
