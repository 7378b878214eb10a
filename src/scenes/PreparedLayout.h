// A scene's layout read and parsed once per program, ahead of the scene when there is idle time:
// the title is up long before the player taps, so the tap only builds nodes from a document in
// memory. It also renders the sounds and reads the animators the layout names, which the engine
// keeps for the program, and has the renderer start loading the pictures it names, and rasterise
// the big ones the scene's first frame draws (the current stage's scenery) at the size it draws them.
// It never builds nodes and never changes the game's state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace stall {

class Engine;
class Resources;

class PreparedLayout {
 public:
  // leaveOut: paths of nodes ("canvas/DevPanel") dropped from the document before anyone sees it.
  PreparedLayout(std::string layoutName, std::vector<std::string> leaveOut);

  // The document, read and parsed now unless done already; throws LayoutError naming the file.
  const nlohmann::json& Get(const Resources& resources);
  // Queues the layout's work on the engine's idle steps: the document, then each sound it names,
  // then its animators and pictures a few at a time.
  static void QueuePreparation(Engine& engine, std::shared_ptr<PreparedLayout> layout);

  const std::string& Name() const { return name_; }
  bool IsParsed() const { return layout_.has_value(); }
  // The scene was built from it: what preparation is still queued has nothing left to save.
  void MarkBuilt() { built_ = true; }
  bool IsBuilt() const { return built_; }
  // What the settings of its components of a type hold under a key ("AudioSource", "clip"), each
  // once, in layout order; nothing before the document is parsed.
  std::vector<std::string> ComponentTexts(std::string_view type, const char* key) const;
  // The pictures its sprites, images and sliders name, each once, in layout order.
  std::vector<std::string> SpritePaths() const;

  // A world sprite's picture and its size in world units.
  struct WorldPicture {
    std::string path;
    Vec2 size;
  };
  // The untinted world sprites of the node a component of the type names at index of a list setting
  // ("SceneryController", "stageBackgroundTemplates"), and of its shown descendants, as the
  // component's copy of it under its own node shows them.
  std::vector<WorldPicture> ListedWorldPictures(std::string_view type, const char* key, std::size_t index) const;

 private:
  std::string name_;
  std::vector<std::string> leaveOut_;
  std::optional<nlohmann::json> layout_;
  bool built_ = false;
};

}  // namespace stall
