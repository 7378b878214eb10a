/*
 * Turns an animator's JSON text into a checked definition whose names are resolved to indexes, and
 * answers the questions playback asks of it. Load fetches and parses the text, then Parse walks
 * the document with one Reader, whose checks throw, so a half-built definition is not returned.
 * The states are all stored before "next", "entry" and the transitions are resolved, because these
 * may name any state. The sampling and lookup functions after the anonymous namespace keep nothing
 * between calls.
 */
#include "engine/AnimatorDefinition.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace stall {

namespace {

using nlohmann::json;

// Bounds a delay and a duration separately, so a tween with both at 600 gives a clip of 1200
// seconds.
constexpr float kMaxSeconds = 600.0f;

std::string Show(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// An empty where means the top of the document: "entry" stays as it is, while "states.Play" and
// "loop" give "states.Play.loop".
std::string Join(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// Reads one file; every failure names the file and the key path.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Being noreturn lets ParseProperty and ParseEasing end in a call to it without a return value.
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    throw AnimatorError("animator " + file_ + ": " + key + ": " + what);
  }

  void RequireObject(const json& value, const std::string& key) const {
    if (!value.is_object()) Fail(key, "must be an object {...}");
  }

  // Unknown keys are refused so a misspelt one is not silently ignored.
  void CheckKeys(const json& object, const std::string& where, std::initializer_list<const char*> allowed) const {
    // The value must already be known to be an object: items() on an array would offer its indexes
    // as keys.
    for (const auto& item : object.items()) {
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; })) {
        std::string list;
        for (const char* k : allowed) list += std::string(list.empty() ? "" : ", ") + k;
        Fail(Join(where, item.key()), "unknown key (known keys: " + list + ")");
      }
    }
  }

  // An absent key yields the fallback without a range check; a present one must lie within low and
  // high, both included.
  float Number(const json& object, const char* key, const std::string& where, float fallback, float low,
               float high) const {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    const std::string path = Join(where, key);
    if (!value.is_number()) Fail(path, "must be a number");
    const double number = value.get<double>();
    // Tested as a double before narrowing, since converting a value beyond float's range is
    // undefined. NaN would pass both comparisons, so isfinite comes first.
    if (!std::isfinite(number) || number < low || number > high) {
      Fail(path, "must be from " + Show(low) + " to " + Show(high));
    }
    return static_cast<float>(number);
  }

  bool Flag(const json& object, const char* key, const std::string& where, bool fallback) const {
    if (!object.contains(key)) return fallback;
    if (!object.at(key).is_boolean()) Fail(Join(where, key), "must be true or false");
    return object.at(key).get<bool>();
  }

  // Has no fallback, unlike Number and Flag: callers with an optional key, such as "easing" or
  // "next", test for it before calling.
  std::string Text(const json& object, const char* key, const std::string& where) const {
    if (!object.contains(key)) Fail(Join(where, key), "is missing");
    const json& value = object.at(key);
    // The type test must come first, because get<std::string>() on another type throws the JSON
    // library's exception instead of an AnimatorError.
    if (!value.is_string() || value.get<std::string>().empty()) Fail(Join(where, key), "must be a non-empty text");
    return value.get<std::string>();
  }

  // A number for alpha and rotation, [x, y] or [x, y, z] for position and scale.
  Vec3 Value(const json& value, const std::string& path, bool vector) const {
    // A single number goes into x with y and z at zero, so ValueAt can blend all three parts
    // without knowing the property.
    if (!vector) {
      return {Part(value, path), 0.0f, 0.0f};
    }
    // The size limit also keeps the loop below inside parts; with two entries z stays 0.
    if (!value.is_array() || value.size() < 2 || value.size() > 3) Fail(path, "must be [x, y] or [x, y, z]");
    float parts[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
      parts[i] = Part(value[i], path);
    }
    return {parts[0], parts[1], parts[2]};
  }

 private:
  // One number of a tween value, small enough for a float.
  float Part(const json& value, const std::string& path) const {
    constexpr double kLimit = 1.0e6;
    if (!value.is_number()) Fail(path, "must hold numbers only");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < -kLimit || number > kLimit) Fail(path, "must be from -1000000 to 1000000");
    return static_cast<float>(number);
  }

  // Not owned: the string must outlive the reader, as Parse's file argument does.
  const std::string& file_;
};

TweenProperty ParseProperty(const Reader& r, const json& tween, const std::string& where) {
  const std::string text = r.Text(tween, "property", where);
  if (text == "position") return TweenProperty::Position;
  if (text == "scale") return TweenProperty::Scale;
  if (text == "alpha") return TweenProperty::Alpha;
  if (text == "rotation") return TweenProperty::Rotation;
  r.Fail(where + ".property", "\"" + text + "\" is not one of position, scale, alpha, rotation");
}

// Only an absent key means linear; an empty or unknown text is refused.
Easing ParseEasing(const Reader& r, const json& tween, const std::string& where) {
  if (!tween.contains("easing")) return Easing::Linear;
  const std::string text = r.Text(tween, "easing", where);
  if (text == "linear") return Easing::Linear;
  if (text == "easeOut") return Easing::EaseOut;
  if (text == "easeInOut") return Easing::EaseInOut;
  r.Fail(where + ".easing", "\"" + text + "\" is not one of linear, easeOut, easeInOut");
}

AnimTween ParseTween(const Reader& r, const json& value, const std::string& where) {
  r.RequireObject(value, where);
  r.CheckKeys(value, where, {"property", "from", "to", "delay", "duration", "easing"});
  AnimTween tween;
  tween.property = ParseProperty(r, value, where);
  // The property has to be read before "from" and "to", since it decides whether they are arrays
  // or single numbers.
  const bool vector = tween.property == TweenProperty::Position || tween.property == TweenProperty::Scale;
  if (!value.contains("from")) r.Fail(where + ".from", "is missing");
  if (!value.contains("to")) r.Fail(where + ".to", "is missing");
  tween.from = r.Value(value.at("from"), where + ".from", vector);
  tween.to = r.Value(value.at("to"), where + ".to", vector);
  tween.delay = r.Number(value, "delay", where, 0.0f, 0.0f, kMaxSeconds);
  // Number would turn a missing duration into 0, so presence is tested separately. A written 0 is
  // accepted and makes the value jump at the delay.
  if (!value.contains("duration")) r.Fail(where + ".duration", "is missing");
  tween.duration = r.Number(value, "duration", where, 0.0f, 0.0f, kMaxSeconds);
  tween.easing = ParseEasing(r, value, where);
  return tween;
}

// A new TweenProperty needs a case here, or clips using it would carry no flag for it.
void MarkProperty(AnimClip& clip, TweenProperty property) {
  switch (property) {
    case TweenProperty::Position: clip.hasPosition = true; break;
    case TweenProperty::Scale: clip.hasScale = true; break;
    case TweenProperty::Alpha: clip.hasAlpha = true; break;
    case TweenProperty::Rotation: clip.hasRotation = true; break;
  }
}

AnimClip ParseClip(const Reader& r, const json& state, const std::string& where) {
  AnimClip clip;
  if (state.contains("frames")) {
    const json& frames = state.at("frames");
    if (!frames.is_array()) r.Fail(where + ".frames", "must be a list of sprite paths");
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (!frames[i].is_string() || frames[i].get<std::string>().empty()) {
        r.Fail(where + ".frames[" + std::to_string(i) + "]", "must be a sprite path such as \"Effects/money\"");
      }
      clip.frames.push_back(frames[i].get<std::string>());
    }
  }
  // The lower limit above zero keeps the division by frameRate below defined.
  clip.frameRate = r.Number(state, "frameRate", where, 12.0f, 0.01f, 1000.0f);
  clip.loop = r.Flag(state, "loop", where, false);
  clip.length = r.Number(state, "duration", where, 0.0f, 0.0f, kMaxSeconds);
  // The length only grows from here. With "duration" 0.2, six frames at 12 per second raise it to
  // 0.5, and a tween with delay 0.25 and duration 0.5 raises it to 0.75.
  clip.length = std::max(clip.length, static_cast<float>(clip.frames.size()) / clip.frameRate);
  if (state.contains("tweens")) {
    const json& tweens = state.at("tweens");
    if (!tweens.is_array()) r.Fail(where + ".tweens", "must be a list of tweens");
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      AnimTween tween = ParseTween(r, tweens[i], where + ".tweens[" + std::to_string(i) + "]");
      clip.length = std::max(clip.length, tween.delay + tween.duration);
      MarkProperty(clip, tween.property);
      clip.tweens.push_back(tween);
    }
  }
  // Stable, so tweens with equal delays keep their order in the file, which decides the one that
  // counts as later.
  std::stable_sort(clip.tweens.begin(), clip.tweens.end(),
                   [](const AnimTween& a, const AnimTween& b) { return a.delay < b.delay; });
  return clip;
}

// Sees only the states already stored in def, so it must not be called until Parse has added them
// all.
int RequireState(const Reader& r, const AnimatorDefinition& def, const std::string& stateName,
                 const std::string& key) {
  const int index = def.FindState(stateName);
  if (index < 0) r.Fail(key, "no state named \"" + stateName + "\"");
  return index;
}

void ParseTransitions(const Reader& r, const json& doc, AnimatorDefinition& def) {
  if (!doc.contains("transitions")) return;
  const json& list = doc.at("transitions");
  if (!list.is_array()) r.Fail("transitions", "must be a list of {from, trigger, to}");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "transitions[" + std::to_string(i) + "]";
    r.RequireObject(list[i], where);
    r.CheckKeys(list[i], where, {"from", "trigger", "to"});
    AnimTransition transition;
    const std::string from = r.Text(list[i], "from", where);
    // Parse refuses a state called "any", so the word is unambiguous here. As a "to" it fails like
    // any unknown state.
    transition.from = from == "any" ? AnimTransition::kAnyState : RequireState(r, def, from, where + ".from");
    transition.to = RequireState(r, def, r.Text(list[i], "to", where), where + ".to");
    const std::string trigger = r.Text(list[i], "trigger", where);
    transition.trigger = def.FindTrigger(trigger);
    // Triggers are numbered by first appearance: Play, Normal, Play become 0, 1, 0, with two names
    // stored.
    if (transition.trigger < 0) {
      transition.trigger = static_cast<int>(def.triggers.size());
      def.triggers.push_back(trigger);
    }
    // One target per pair of source and trigger keeps TransitionTarget independent of list order.
    // A transition from "any" and one from a named state may share a trigger, as their from values
    // differ.
    for (const AnimTransition& earlier : def.transitions) {
      if (earlier.from == transition.from && earlier.trigger == transition.trigger) {
        r.Fail(where, "a second transition from \"" + from + "\" on trigger \"" + trigger + "\"");
      }
    }
    def.transitions.push_back(transition);
  }
}

}  // namespace

float ApplyEasing(Easing easing, float u) {
  switch (easing) {
    case Easing::Linear: return u;
    case Easing::EaseOut: return 1.0f - (1.0f - u) * (1.0f - u);
    case Easing::EaseInOut: {
      if (u < 0.5f) return 2.0f * u * u;
      // Mirrors the first half, and both meet at 0.5: there v is 1 and the result 0.5.
      const float v = 2.0f - 2.0f * u;
      return 1.0f - v * v * 0.5f;
    }
  }
  return u;
}

Vec3 AnimTween::ValueAt(float t) const {
  // Starting at 1 makes the end value hold after the tween, and also from the delay onwards when
  // duration is 0, which the test below keeps out of the division. With delay 0.25 and duration
  // 0.5, t = 0.5 gives u = 0.5.
  float u = 1.0f;
  if (t < delay) u = 0.0f;
  else if (duration > 0.0f && t < delay + duration) u = (t - delay) / duration;
  const float e = ApplyEasing(easing, u);
  return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, from.z + (to.z - from.z) * e};
}

int AnimClip::FrameAt(float t) const {
  if (frames.empty()) return -1;
  const int count = static_cast<int>(frames.size());
  const float position = std::floor(t * frameRate);
  // Written as a negation so that NaN lands here along with negative times, before any cast to
  // int.
  if (!(position >= 0.0f)) return 0;
  // Compared as floats, so a huge time is not cast to int. With 4 frames at 12 per second, t = 0.5
  // gives position 6: frame 2 when looping, else the last, 3. A looping clip made longer by its
  // tweens or "duration" thus repeats its frames.
  if (position >= static_cast<float>(count)) return loop ? static_cast<int>(std::fmod(position, count)) : count - 1;
  return static_cast<int>(position);
}

int AnimatorDefinition::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorDefinition::FindTrigger(std::string_view triggerName) const {
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i] == triggerName) return static_cast<int>(i);
  }
  return -1;
}

// A match for the state itself returns at once, while one from any state is only remembered, as a
// more specific one may follow. An unknown trigger's -1 matches nothing, since stored triggers
// start at 0.
int AnimatorDefinition::TransitionTarget(int state, int trigger) const {
  int fromAny = -1;
  for (const AnimTransition& t : transitions) {
    if (t.trigger != trigger) continue;
    if (t.from == state) return t.to;
    if (t.from == AnimTransition::kAnyState) fromAny = t.to;
  }
  return fromAny;
}

std::shared_ptr<const AnimatorDefinition> AnimatorDefinition::Parse(const json& doc, const std::string& name,
                                                                    const std::string& file) {
  const Reader r(file);
  if (!doc.is_object()) r.Fail("(top)", "must be an object {\"entry\", \"states\", \"transitions\"}");
  r.CheckKeys(doc, "", {"entry", "states", "transitions", "decorative"});
  auto def = std::make_shared<AnimatorDefinition>();
  def->name = name;
  def->file = file;
  def->decorative = r.Flag(doc, "decorative", "", false);
  if (!doc.contains("states")) r.Fail("states", "is missing");
  const json& states = doc.at("states");
  if (!states.is_object() || states.empty()) r.Fail("states", "must be an object of named states");
  // The JSON library's default object type iterates by sorted key, so state indexes follow the
  // names and not the order in the file.
  for (const auto& item : states.items()) {
    const std::string where = "states." + item.key();
    if (item.key() == "any") r.Fail(where, "\"any\" is kept for transitions from any state");
    r.RequireObject(item.value(), where);
    r.CheckKeys(item.value(), where, {"frames", "frameRate", "loop", "duration", "tweens", "next"});
    AnimState state;
    state.name = item.key();
    state.clip = ParseClip(r, item.value(), where);
    def->states.push_back(std::move(state));
  }
  // A second pass, because "next" may name a state stored after this one. No state is added here,
  // so the reference into def->states stays valid, and FindState succeeds for each key.
  for (const auto& item : states.items()) {
    if (!item.value().contains("next")) continue;
    const std::string where = "states." + item.key();
    AnimState& state = def->states[static_cast<std::size_t>(def->FindState(item.key()))];
    if (state.clip.loop) r.Fail(where + ".next", "a looping clip never ends; drop \"next\" or \"loop\"");
    state.next = RequireState(r, *def, r.Text(item.value(), "next", where), where + ".next");
  }
  def->entry = RequireState(r, *def, r.Text(doc, "entry", ""), "entry");
  ParseTransitions(r, doc, *def);
  return def;
}

// Failures of reading and of JSON syntax are rethrown as AnimatorError, so callers have one type
// to catch for them. The path goes to LoadText; file, with folder and extension, is for messages
// and the stored definition.
std::shared_ptr<const AnimatorDefinition> AnimatorDefinition::Load(const Resources& resources,
                                                                   std::string_view name) {
  const std::string path = "anims/" + std::string(name);
  const std::string file = "assets/" + path + ".json";
  std::optional<std::string> text;
  try {
    text = resources.LoadText(path, ".json");
  } catch (const ResourceError& e) {
    throw AnimatorError("animator " + file + ": " + e.what());
  }
  if (!text) throw AnimatorError("animator " + file + ": file not found (add it or fix the name)");
  json doc;
  try {
    doc = json::parse(*text);
  } catch (const json::exception& e) {
    throw AnimatorError("animator " + file + ": not valid JSON: " + e.what());
  }
  return Parse(doc, std::string(name), file);
}

}  // namespace stall
