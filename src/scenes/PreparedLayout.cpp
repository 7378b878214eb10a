#include "scenes/PreparedLayout.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/LayoutContext.h"
#include "engine/Resources.h"

namespace stall {

namespace {

nlohmann::json ReadLayout(const Resources& resources, const std::string& layoutName) {
  const auto text = resources.LoadText("layouts/" + layoutName, ".json");
  if (!text) throw LayoutError("layout " + layoutName + ": file assets/layouts/" + layoutName + ".json not found");
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    throw LayoutError("layout " + layoutName + ": assets/layouts/" + layoutName + ".json is not valid JSON: " + e.what());
  }
}

// Removes the node at a path of names ("canvas/DevPanel"); a path that is absent is left alone.
void RemoveLayoutNode(nlohmann::json& layout, std::string_view path) {
  nlohmann::json* children = layout.contains("nodes") ? &layout["nodes"] : nullptr;
  while (children && children->is_array() && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    auto found = std::find_if(children->begin(), children->end(), [&](const nlohmann::json& node) {
      return node.is_object() && node.value("name", std::string()) == name;
    });
    if (found == children->end()) return;
    if (slash == std::string_view::npos) {
      children->erase(found);
      return;
    }
    path.remove_prefix(slash + 1);
    children = found->contains("children") ? &(*found)["children"] : nullptr;
  }
}

void CollectClips(const nlohmann::json& nodes, std::vector<std::string>& clips) {
  if (!nodes.is_array()) return;
  for (const auto& node : nodes) {
    if (!node.is_object()) continue;
    if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
      for (const auto& settings : *components) {
        if (!settings.is_object() || settings.value("type", std::string()) != "AudioSource") continue;
        const auto clip = settings.find("clip");
        if (clip == settings.end() || !clip->is_string()) continue;
        const std::string name = clip->get<std::string>();
        if (!name.empty() && std::find(clips.begin(), clips.end(), name) == clips.end()) clips.push_back(name);
      }
    }
    if (const auto children = node.find("children"); children != node.end()) CollectClips(*children, clips);
  }
}

}  // namespace

PreparedLayout::PreparedLayout(std::string layoutName, std::vector<std::string> leaveOut)
    : name_(std::move(layoutName)), leaveOut_(std::move(leaveOut)) {}

const nlohmann::json& PreparedLayout::Get(const Resources& resources) {
  if (!layout_) {
    nlohmann::json layout = ReadLayout(resources, name_);
    for (const std::string& path : leaveOut_) RemoveLayoutNode(layout, path);
    layout_ = std::move(layout);
  }
  return *layout_;
}

std::vector<std::string> PreparedLayout::ClipNames() const {
  std::vector<std::string> clips;
  if (layout_ && layout_->is_object()) {
    if (const auto nodes = layout_->find("nodes"); nodes != layout_->end()) CollectClips(*nodes, clips);
  }
  return clips;
}

void PreparedLayout::QueuePreparation(Engine& engine, std::shared_ptr<PreparedLayout> layout) {
  // One step each: parsing the document and rendering one long sound are each a frame's worth.
  engine.QueueIdleStep([&engine, layout] {
    layout->Get(engine.GetResources());
    for (const std::string& clip : layout->ClipNames()) {
      engine.QueueIdleStep([&engine, clip] { engine.LoadClip(clip); });
    }
  });
}

}  // namespace stall
