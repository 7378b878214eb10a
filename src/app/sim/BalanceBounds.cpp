/*
 * Picks the pacing targets for a model name and words them as one sentence. An optional target
 * left empty adds no clause to that sentence, while the finish rule and the ratio between
 * playthroughs are stated for every model.
 */
#include "app/sim/BalanceBounds.h"

#include <cstdio>

namespace stall {

namespace {

// %g drops trailing zeros and rounds to six significant digits, so 120.0 / 60.0 reads "2" and a
// ratio of 1.10 reads "110" despite its binary rounding.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Percent(double ratio) { return Number(100.0 * ratio); }

}  // namespace

BalanceBounds BalanceBounds::ForModel(std::string_view modelName) {
  BalanceBounds bounds;
  bounds.modelName = std::string(modelName);
  if (modelName == "typical") {
    bounds.firstPlaythrough = MinuteRange{120.0, 240.0};
    bounds.firstStage = MinuteRange{6.0, 12.0};
    bounds.lastStage = MinuteRange{45.0, 80.0};
    bounds.stagesRise = true;
    bounds.longestWaitMaxSeconds = 180.0;
  } else if (modelName == "casual") {
    bounds.everyPlaythroughMaxMinutes = 8 * 60.0;
  }
  // Other names arrive here with just the name and the default ratios set.
  return bounds;
}

std::string BalanceBounds::Describe() const {
  std::string text = "Pacing bounds of the " + modelName + " player: every playthrough finishes";
  if (firstPlaythrough) {
    text += "; playthrough 1 in " + Number(firstPlaythrough->low / 60.0) + " to " +
            Number(firstPlaythrough->high / 60.0) + " hours";
  }
  if (everyPlaythroughMaxMinutes) text += "; each playthrough within " + Number(*everyPlaythroughMaxMinutes / 60.0) + " hours";
  if (firstStage) text += "; stage 1 in " + Number(firstStage->low) + " to " + Number(firstStage->high) + " minutes";
  // Joined by a comma because it continues the stage 1 clause before it.
  if (stagesRise) text += ", rising stage by stage";
  if (lastStage) text += "; stage 6 in " + Number(lastStage->low) + " to " + Number(lastStage->high) + " minutes";
  if (longestWaitMaxSeconds) {
    text += "; on no stage " + Number(*longestWaitMaxSeconds / 60.0) + " minutes with nothing affordable";
  }
  text += "; each later playthrough " + Percent(nextPlaythroughMinRatio) + " to " + Percent(nextPlaythroughMaxRatio) +
          " % of the one before.";
  return text;
}

}  // namespace stall
