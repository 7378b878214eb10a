// An animator's states and transitions read from JSON (assets/anims/<name>.json), checked, with
// every name resolved to an index so playing never searches by string. Loading reads one file and
// caches nothing; a caller that wants sharing keeps an AnimatorDefinitionCache.
//
// Format:
// { "entry": "Normal",
//   "states": {
//     "Normal": { "frames": ["Effects/booster_01", "Effects/booster_02"], "frameRate": 12, "loop": true },
//     "Play":   { "duration": 0.5, "next": "Normal",
//                 "tweens": [ { "property": "position", "from": [0, 0], "to": [0, 1.5],
//                               "delay": 0, "duration": 0.5, "easing": "easeOut" },
//                             { "property": "alpha", "from": 1, "to": 0, "duration": 0.5 } ] } },
//   "transitions": [ { "from": "Normal", "trigger": "Play", "to": "Play" },
//                    { "from": "any", "trigger": "Normal", "to": "Normal" } ] }
// position and scale take [x, y] or [x, y, z] and are offsets added to the node's own values;
// rotation (degrees about z) is an offset too; alpha is the colour's alpha itself.
// easing: "linear" (default), "easeOut", "easeInOut". "next" follows the end of a clip that
// does not loop. A clip lasts as long as its frames, its tweens or its "duration", the longest.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace stall {

class Resources;

// A bad animator definition; the message names the file and the key.
class AnimatorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Easing { Linear, EaseOut, EaseInOut };
enum class TweenProperty { Position, Scale, Alpha, Rotation };

// Eased share of a tween for u in [0, 1].
float ApplyEasing(Easing easing, float u);

struct AnimTween {
  TweenProperty property = TweenProperty::Position;
  Vec3 from;  // alpha and rotation use x only
  Vec3 to;
  float delay = 0.0f;
  float duration = 0.0f;
  Easing easing = Easing::Linear;

  // The tween's value t seconds into its clip (from before its delay, to after its end).
  Vec3 ValueAt(float t) const;
};

struct AnimClip {
  std::vector<std::string> frames;
  float frameRate = 12.0f;
  bool loop = false;
  // Per property, ordered by delay: a later tween takes over once it has begun.
  std::vector<AnimTween> tweens;
  float length = 0.0f;
  bool hasPosition = false;
  bool hasScale = false;
  bool hasAlpha = false;
  bool hasRotation = false;

  // Index into frames for a time already wrapped into the clip; -1 when there are no frames.
  int FrameAt(float t) const;
};

struct AnimState {
  std::string name;
  AnimClip clip;
  int next = -1;  // state entered when a non-looping clip ends; -1 to hold the last pose
};

struct AnimTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int trigger = 0;
  int to = 0;
};

class AnimatorDefinition {
 public:
  std::string name;
  std::string file;
  std::vector<AnimState> states;
  std::vector<std::string> triggers;
  std::vector<AnimTransition> transitions;
  int entry = 0;
  // Motion that only decorates (a bounce, a rising number): left out under reduced motion, fades kept.
  bool decorative = false;

  // Index of a state or trigger; -1 when the definition has none by that name.
  int FindState(std::string_view stateName) const;
  int FindTrigger(std::string_view triggerName) const;
  // Where the trigger leads from the state: a transition from that state first, else one from
  // any state; -1 when none applies.
  int TransitionTarget(int state, int trigger) const;

  // Checks a parsed document; throws AnimatorError naming the file and the key.
  static std::shared_ptr<const AnimatorDefinition> Parse(const nlohmann::json& json, const std::string& name,
                                                         const std::string& file);
  // Reads "anims/<name>.json"; throws AnimatorError when it is missing or wrong.
  static std::shared_ptr<const AnimatorDefinition> Load(const Resources& resources, std::string_view name);
};

}  // namespace stall
