// A scene's layout read and parsed once per program, ahead of the scene when there is idle time:
// the title is up long before the player taps, so the tap only builds nodes from a document in
// memory. It also renders the sounds the layout names, which the engine keeps for the program.
// It never builds nodes and never changes the game's state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace stall {

class Engine;
class Resources;

class PreparedLayout {
 public:
  // leaveOut: paths of nodes ("canvas/DevPanel") dropped from the document before anyone sees it.
  PreparedLayout(std::string layoutName, std::vector<std::string> leaveOut);

  // The document, read and parsed now unless done already; throws LayoutError naming the file.
  const nlohmann::json& Get(const Resources& resources);
  // Queues the layout's work on the engine's idle steps: the document, then each sound it names.
  static void QueuePreparation(Engine& engine, std::shared_ptr<PreparedLayout> layout);

  const std::string& Name() const { return name_; }
  bool IsParsed() const { return layout_.has_value(); }
  // The sound clips the layout's AudioSource components name, each once, in layout order.
  std::vector<std::string> ClipNames() const;

 private:
  std::string name_;
  std::vector<std::string> leaveOut_;
  std::optional<nlohmann::json> layout_;
};

}  // namespace stall
