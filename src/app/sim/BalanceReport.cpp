#include "app/sim/BalanceReport.h"

#include <cstdio>

#include "core/GameConst.h"

namespace stall {

namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Minutes(double seconds) { return Fixed(seconds / 60.0, 1); }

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
    out << "| " << run.gameNth << " | **total" << (run.finished ? "" : ", unfinished") << "** | **"
        << Minutes(run.TotalSeconds()) << "** | " << taps << " | " << boosterTaps << " | " << purchases
        << " | | | |\n";
  }
  for (const BalancePlaythroughResult& run : runs) {
    if (!run.finished) out << "\nPlaythrough " << run.gameNth << ": " << run.stopReason << ".\n";
  }
  out << '\n';
}

std::vector<std::string> BalanceReport::CheckBounds(const std::vector<BalancePlaythroughResult>& runs) {
  std::vector<std::string> failures;
  if (runs.empty()) return {"no playthrough was played"};
  for (const BalancePlaythroughResult& run : runs) {
    if (!run.finished) failures.push_back("playthrough " + std::to_string(run.gameNth) + " did not finish: " + run.stopReason);
  }
  const BalancePlaythroughResult& first = runs.front();
  const double total = first.TotalSeconds() / 60.0;
  if (total < FIRST_PLAYTHROUGH_MIN_MINUTES || total > FIRST_PLAYTHROUGH_MAX_MINUTES) {
    failures.push_back("playthrough 1 takes " + Fixed(total, 1) + " min, outside " +
                       Fixed(FIRST_PLAYTHROUGH_MIN_MINUTES, 0) + " to " + Fixed(FIRST_PLAYTHROUGH_MAX_MINUTES, 0));
  }
  if (first.finished && first.stages.size() == 6) {
    const double s1 = first.stages.front().seconds / 60.0;
    const double s6 = first.stages.back().seconds / 60.0;
    if (s1 < FIRST_STAGE_MIN_MINUTES || s1 > FIRST_STAGE_MAX_MINUTES) {
      failures.push_back("stage 1 takes " + Fixed(s1, 1) + " min, outside 6 to 12");
    }
    if (s6 < LAST_STAGE_MIN_MINUTES || s6 > LAST_STAGE_MAX_MINUTES) {
      failures.push_back("stage 6 takes " + Fixed(s6, 1) + " min, outside 45 to 80");
    }
    for (std::size_t i = 1; i < first.stages.size(); ++i) {
      if (first.stages[i].seconds <= first.stages[i - 1].seconds) {
        failures.push_back("stage " + std::to_string(i + 1) + " (" + Minutes(first.stages[i].seconds) +
                           " min) is not longer than stage " + std::to_string(i) + " (" +
                           Minutes(first.stages[i - 1].seconds) + " min)");
      }
    }
  }
  for (const BalancePlaythroughResult& run : runs) {
    for (const BalanceStageResult& stage : run.stages) {
      if (stage.stageId < GameConst::MAX_STAGE_ID && stage.longestWaitSeconds >= LONGEST_WAIT_MAX_SECONDS) {
        failures.push_back("playthrough " + std::to_string(run.gameNth) + " stage " + std::to_string(stage.stageId) +
                           ": waited " + Fixed(stage.longestWaitSeconds, 0) + " s with nothing affordable");
      }
    }
  }
  for (std::size_t i = 1; i < runs.size(); ++i) {
    const double before = runs[i - 1].TotalSeconds();
    const double ratio = before > 0.0 ? runs[i].TotalSeconds() / before : 0.0;
    if (ratio < NEXT_PLAYTHROUGH_MIN_RATIO || ratio > NEXT_PLAYTHROUGH_MAX_RATIO) {
      failures.push_back("playthrough " + std::to_string(runs[i].gameNth) + " takes " + Fixed(100.0 * ratio, 0) +
                         " % of playthrough " + std::to_string(runs[i - 1].gameNth) + ", outside 70 to 110 %");
    }
  }
  return failures;
}

void BalanceReport::WriteChecks(std::ostream& out, const std::vector<std::string>& failures) {
  out << "Pacing bounds of the typical player: playthrough 1 in 2 to 4 hours; stage 1 in 6 to 12 minutes, rising "
         "stage by stage to 45 to 80 minutes on stage 6; on stages 1 to 5 never 3 minutes with nothing "
         "affordable; each later playthrough 70 to 110 % of the one before.\n\n";
  if (failures.empty()) {
    out << "All bounds hold.\n";
    return;
  }
  for (const std::string& failure : failures) out << "- FAILED: " << failure << '\n';
}

}  // namespace stall
