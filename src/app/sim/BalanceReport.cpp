/*
 * Turns the results of one model's playthroughs into Markdown and judges them against pacing
 * bounds, several of which may be left unset. CheckBounds gathers a sentence for each broken bound
 * and WriteChecks prints that list, so an empty list stands for success. The order of the runs
 * matters: the first is judged as playthrough 1, and each later one is compared with the run
 * before it.
 */
#include "app/sim/BalanceReport.h"

#include <cstdio>

#include "core/GameConst.h"

namespace stall {

namespace {

// Rounds for display only; the checks compare the unrounded values. Text beyond 63 characters is
// cut off rather than written past the buffer.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Minutes(double seconds) { return Fixed(seconds / 60.0, 1); }

// Both ends count as inside: a range of 50 to 70 accepts 70 exactly but rejects 70.01, which the
// message then shows as 70.0.
bool Outside(const MinuteRange& range, double minutes) { return minutes < range.low || minutes > range.high; }

std::string RangeText(const MinuteRange& range) { return "outside " + Fixed(range.low, 0) + " to " + Fixed(range.high, 0); }

void CheckFirstPlaythrough(const BalanceBounds& bounds, const BalancePlaythroughResult& first,
                           std::vector<std::string>& failures) {
  const double total = first.TotalSeconds() / 60.0;
  if (bounds.firstPlaythrough && Outside(*bounds.firstPlaythrough, total)) {
    failures.push_back("playthrough 1 takes " + Fixed(total, 1) + " min, " + RangeText(*bounds.firstPlaythrough));
  }
  // The stage checks need the full set of stages. In a run that stopped early, back() would be
  // some other or half-played stage, and on an empty list front() and back() are undefined.
  if (!first.finished || first.stages.size() != static_cast<std::size_t>(GameConst::MAX_STAGE_ID)) return;
  const double s1 = first.stages.front().seconds / 60.0;
  const double s6 = first.stages.back().seconds / 60.0;
  if (bounds.firstStage && Outside(*bounds.firstStage, s1)) {
    failures.push_back("stage 1 takes " + Fixed(s1, 1) + " min, " + RangeText(*bounds.firstStage));
  }
  if (bounds.lastStage && Outside(*bounds.lastStage, s6)) {
    failures.push_back("stage 6 takes " + Fixed(s6, 1) + " min, " + RangeText(*bounds.lastStage));
  }
  if (!bounds.stagesRise) return;
  for (std::size_t i = 1; i < first.stages.size(); ++i) {
    // Equal times fail too: 600 s after 600 s is not a rise. The index is zero-based, so i = 1
    // reports stage 2 against stage 1.
    if (first.stages[i].seconds <= first.stages[i - 1].seconds) {
      failures.push_back("stage " + std::to_string(i + 1) + " (" + Minutes(first.stages[i].seconds) +
                         " min) is not longer than stage " + std::to_string(i) + " (" +
                         Minutes(first.stages[i - 1].seconds) + " min)");
    }
  }
}

void CheckEveryPlaythrough(const BalanceBounds& bounds, const BalancePlaythroughResult& run,
                           std::vector<std::string>& failures) {
  const std::string name = "playthrough " + std::to_string(run.gameNth);
  const double total = run.TotalSeconds() / 60.0;
  if (bounds.everyPlaythroughMaxMinutes && total > *bounds.everyPlaythroughMaxMinutes) {
    failures.push_back(name + " takes " + Fixed(total, 1) + " min, more than " +
                       Fixed(*bounds.everyPlaythroughMaxMinutes, 0));
  }
  // Leaves the function, not just this check, so a further check that does not concern waits
  // belongs above it.
  if (!bounds.longestWaitMaxSeconds) return;
  for (const BalanceStageResult& stage : run.stages) {
    // A wait that equals the bound already fails, whereas a total equal to its maximum passes.
    if (stage.longestWaitSeconds >= *bounds.longestWaitMaxSeconds) {
      failures.push_back(name + " stage " + std::to_string(stage.stageId) + ": waited " +
                         Fixed(stage.longestWaitSeconds, 0) + " s with nothing affordable");
    }
  }
}

}  // namespace

void BalanceReport::WriteTable(std::ostream& out, const std::string& modelName,
                               const std::vector<BalancePlaythroughResult>& runs) {
  out << "### Model `" << modelName << "`\n\n";
  out << "| Playthrough | Stage | Minutes | Taps | Booster taps | Purchases | Longest wait with nothing affordable (s) "
         "| Attacks (missed) | Broadcasts |\n";
  out << "|---:|---|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const BalancePlaythroughResult& run : runs) {
    std::int64_t taps = 0;
    std::int64_t boosterTaps = 0;
    std::int64_t purchases = 0;
    for (const BalanceStageResult& stage : run.stages) {
      out << "| " << run.gameNth << " | " << stage.stageId << ' '
          << GameConst::GetStageName(stage.stageId) << (stage.finished ? "" : " (unfinished)") << " | "
          << Minutes(stage.seconds) << " | " << stage.taps << " | " << stage.boosterTaps << " | " << stage.purchases
          << " | " << Fixed(stage.longestWaitSeconds, 0) << " | " << stage.attacks << " (" << stage.missedAttacks
          << ") | " << stage.broadcasts << " |\n";
      taps += stage.taps;
      boosterTaps += stage.boosterTaps;
      purchases += stage.purchases;
    }
    // The three blank cells stand for the longest wait, attacks and broadcasts, which are not
    // summed; the row needs them to match the nine columns of the header.
    out << "| " << run.gameNth << " | **total" << (run.finished ? "" : ", unfinished") << "** | **"
        << Minutes(run.TotalSeconds()) << "** | " << taps << " | " << boosterTaps << " | " << purchases
        << " | | | |\n";
  }
  // Stop reasons wait until all rows are written, since a paragraph between rows would end the
  // Markdown table.
  for (const BalancePlaythroughResult& run : runs) {
    if (!run.finished) out << "\nPlaythrough " << run.gameNth << ": " << run.stopReason << ".\n";
  }
  out << '\n';
}

std::vector<std::string> BalanceReport::CheckBounds(const BalanceBounds& bounds,
                                                    const std::vector<BalancePlaythroughResult>& runs) {
  std::vector<std::string> failures;
  // Has to come before the other checks, because front() on an empty list is undefined.
  if (runs.empty()) return {"no playthrough was played"};
  for (const BalancePlaythroughResult& run : runs) {
    if (!run.finished) failures.push_back("playthrough " + std::to_string(run.gameNth) + " did not finish: " + run.stopReason);
  }
  CheckFirstPlaythrough(bounds, runs.front(), failures);
  for (const BalancePlaythroughResult& run : runs) CheckEveryPlaythrough(bounds, run, failures);
  for (std::size_t i = 1; i < runs.size(); ++i) {
    const double before = runs[i - 1].TotalSeconds();
    // With 100 minutes before and 80 now the ratio is 0.8, reported as 80 %. A previous run of
    // zero length gives 0 instead of a division by zero, which breaks any positive minimum.
    // Unfinished runs are compared by the time they reached.
    const double ratio = before > 0.0 ? runs[i].TotalSeconds() / before : 0.0;
    if (ratio < bounds.nextPlaythroughMinRatio || ratio > bounds.nextPlaythroughMaxRatio) {
      failures.push_back("playthrough " + std::to_string(runs[i].gameNth) + " takes " + Fixed(100.0 * ratio, 0) +
                         " % of playthrough " + std::to_string(runs[i - 1].gameNth) + ", outside " +
                         Fixed(100.0 * bounds.nextPlaythroughMinRatio, 0) + " to " +
                         Fixed(100.0 * bounds.nextPlaythroughMaxRatio, 0) + " %");
    }
  }
  return failures;
}

// Prints the failures as given without judging again, so they must come from CheckBounds with the
// same bounds.
void BalanceReport::WriteChecks(std::ostream& out, const BalanceBounds& bounds,
                                const std::vector<std::string>& failures) {
  out << bounds.Describe() << "\n\n";
  if (failures.empty()) {
    out << "All bounds hold.\n";
    return;
  }
  for (const std::string& failure : failures) out << "- FAILED: " << failure << '\n';
}

}  // namespace stall
