#include "scenes/PreparedLayout.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/LayoutContext.h"
#include "engine/Renderer.h"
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

void AddOnce(std::vector<std::string>& names, const nlohmann::json& object, const char* key) {
  const auto value = object.find(key);
  if (value == object.end() || !value->is_string()) return;
  const std::string& name = value->get_ref<const std::string&>();
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// The texts under key in the settings of every component of the type, each once.
void CollectComponentTexts(const nlohmann::json& nodes, std::string_view type, const char* key,
                           std::vector<std::string>& texts) {
  if (!nodes.is_array()) return;
  for (const auto& node : nodes) {
    if (!node.is_object()) continue;
    if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
      for (const auto& settings : *components) {
        if (settings.is_object() && settings.value("type", std::string()) == type) AddOnce(texts, settings, key);
      }
    }
    if (const auto children = node.find("children"); children != node.end()) {
      CollectComponentTexts(*children, type, key, texts);
    }
  }
}

void CollectSprites(const nlohmann::json& nodes, std::vector<std::string>& paths) {
  if (!nodes.is_array()) return;
  for (const auto& node : nodes) {
    if (!node.is_object()) continue;
    for (const auto& [widget, key] : {std::pair{"sprite", "path"}, {"image", "path"}, {"slider", "fillSprite"}}) {
      if (const auto settings = node.find(widget); settings != node.end() && settings->is_object()) {
        AddOnce(paths, *settings, key);
      }
    }
    if (const auto children = node.find("children"); children != node.end()) CollectSprites(*children, paths);
  }
}

// Small files per idle step: a picture costs the page a file read and a decode, an animator a
// read and a parse.
constexpr std::size_t kFilesPerStep = 8;

void QueueInBatches(Engine& engine, const std::shared_ptr<PreparedLayout>& layout,
                    const std::vector<std::string>& names, const std::function<void(const std::string&)>& prepare) {
  for (std::size_t first = 0; first < names.size(); first += kFilesPerStep) {
    const std::size_t last = std::min(first + kFilesPerStep, names.size());
    std::vector<std::string> batch(names.begin() + static_cast<std::ptrdiff_t>(first),
                                   names.begin() + static_cast<std::ptrdiff_t>(last));
    engine.QueueIdleStep([layout, prepare, batch = std::move(batch)] {
      if (layout->IsBuilt()) return;
      for (const std::string& name : batch) prepare(name);
    });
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

std::vector<std::string> PreparedLayout::ComponentTexts(std::string_view type, const char* key) const {
  std::vector<std::string> texts;
  if (layout_ && layout_->is_object()) {
    if (const auto nodes = layout_->find("nodes"); nodes != layout_->end()) CollectComponentTexts(*nodes, type, key, texts);
  }
  return texts;
}

std::vector<std::string> PreparedLayout::SpritePaths() const {
  std::vector<std::string> paths;
  if (layout_ && layout_->is_object()) {
    if (const auto nodes = layout_->find("nodes"); nodes != layout_->end()) CollectSprites(*nodes, paths);
  }
  return paths;
}

void PreparedLayout::QueuePreparation(Engine& engine, std::shared_ptr<PreparedLayout> layout) {
  // One step each: parsing the document and rendering one long sound are each a frame's worth.
  engine.QueueIdleStep([&engine, layout] {
    if (layout->IsBuilt()) return;
    layout->Get(engine.GetResources());
    for (const std::string& clip : layout->ComponentTexts("AudioSource", "clip")) {
      engine.QueueIdleStep([&engine, layout, clip] {
        if (!layout->IsBuilt()) engine.LoadClip(clip);
      });
    }
    QueueInBatches(engine, layout, layout->ComponentTexts("Animator", "definition"), [&engine](const std::string& name) {
      engine.AnimatorDefinitions().Get(engine.GetResources(), name);
    });
    if (!engine.GetRenderer()) return;
    QueueInBatches(engine, layout, layout->SpritePaths(), [&engine](const std::string& sprite) {
      if (Renderer* renderer = engine.GetRenderer()) renderer->PrepareSprite(sprite);
    });
  });
}

}  // namespace stall
