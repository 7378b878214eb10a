// The simulator's view into the running game: the one-line JSON state, and answering popups.
// Reads the game objects and the save store; changes nothing except through a popup's answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace stall {

class KeyValueStore;

// The state line: scene, frame, time, the scene's objects, the store, and the given log lines.
nlohmann::ordered_json BuildStateLine(Engine& engine, const KeyValueStore& store, std::vector<std::string> log);

// "Yes", "No", "None", "Option01".."Option10" to the popup's result value; nothing for other words.
std::optional<std::int32_t> ParsePopupAnswer(std::string_view word);

// Answers the newest popup that is open in the scene; throws ScriptError when none is.
void AnswerNewestPopup(Scene& scene, std::int32_t answer);

}  // namespace stall
