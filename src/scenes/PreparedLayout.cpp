/*
 * Reads a scene's layout before the scene is needed and uses it to find which files to load early.
 * Get parses the document once and cuts out unwanted subtrees; the query methods then walk the
 * kept document and give empty lists until Get has run. QueuePreparation spreads the work over the
 * engine's idle steps: first the document, then clips, animator definitions, sprites and the large
 * scenery pictures it names. The steps share the layout and check IsBuilt first, so what is left
 * is dropped once the scene exists.
 */
#include "scenes/PreparedLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/LayoutContext.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "presentation/CameraRatioFixer.h"
#include "save/GameDB.h"

namespace stall {

namespace {

// A missing file and broken JSON both end as LayoutError with the file's path in the message, so
// callers have one error type to handle and need not know the JSON library's own.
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
  // contains gives false on anything that is not an object, so a document of another shape is left
  // as it is.
  nlohmann::json* children = layout.contains("nodes") ? &layout["nodes"] : nullptr;
  // Each turn handles one name. For "canvas/DevPanel" the first finds "canvas", cuts the path to
  // "DevPanel" and steps into its children; the second finds no slash, so that node is erased with
  // everything below it. The is_array test also ends the walk when "children" has another shape.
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

// A key that is missing, not a string or empty adds nothing. The linear search keeps names in the
// order first met, so a file used by many nodes is prepared once.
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
        // is_object comes first because value() throws on JSON that is not an object.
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
    // A slider keeps its picture under "fillSprite", unlike the other two. A new kind of node with
    // a picture needs a pair here, or its file is not prepared ahead.
    for (const auto& [widget, key] : {std::pair{"sprite", "path"}, {"image", "path"}, {"slider", "fillSprite"}}) {
      if (const auto settings = node.find(widget); settings != node.end() && settings->is_object()) {
        AddOnce(paths, *settings, key);
      }
    }
    if (const auto children = node.find("children"); children != node.end()) CollectSprites(*children, paths);
  }
}

// A missing or malformed scale counts as 1 by 1. The sign is dropped because a mirrored node, say
// -2 by 1, covers the same area as 2 by 1, and these scales serve to work out sizes.
Vec2 ScaleOf(const nlohmann::json& node) {
  const auto scale = node.find("scale");
  if (scale == node.end() || !scale->is_array() || scale->size() < 2 || !(*scale)[0].is_number() ||
      !(*scale)[1].is_number()) {
    return {1.0f, 1.0f};
  }
  return {std::fabs((*scale)[0].get<float>()), std::fabs((*scale)[1].get<float>())};
}

// The node at a path of names from the top ("Scenery/Templates/Front01"), with the scale of the
// nodes above it; null when absent.
const nlohmann::json* NodeAt(const nlohmann::json& layout, std::string_view path, Vec2* scaleAbove) {
  const nlohmann::json* children = layout.contains("nodes") ? &layout["nodes"] : nullptr;
  *scaleAbove = {1.0f, 1.0f};
  while (children && children->is_array()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    auto found = std::find_if(children->begin(), children->end(), [&](const nlohmann::json& node) {
      return node.is_object() && node.value("name", std::string()) == name;
    });
    if (found == children->end()) return nullptr;
    // Returns before the found node's own scale is multiplied in. For "Scenery/Templates/Front01"
    // the result holds the scales of Scenery and Templates, and the caller adds that of Front01.
    if (slash == std::string_view::npos) return &*found;
    const Vec2 s = ScaleOf(*found);
    *scaleAbove = {scaleAbove->x * s.x, scaleAbove->y * s.y};
    path.remove_prefix(slash + 1);
    children = found->contains("children") ? &(*found)["children"] : nullptr;
  }
  return nullptr;
}

// Where a component of the type sits, by path of names, and its settings.
bool FindComponent(const nlohmann::json& nodes, std::string_view type, const std::string& above, std::string* path,
                   const nlohmann::json** settings) {
  // Depth first, stopping at the first match: a node's own components are tried before its
  // children, and a whole branch before the next sibling. path and settings are written only on
  // success, and settings points into the document, so it is valid as long as that is.
  if (!nodes.is_array()) return false;
  for (const auto& node : nodes) {
    if (!node.is_object()) continue;
    const std::string here = (above.empty() ? "" : above + "/") + node.value("name", std::string());
    if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
      for (const auto& c : *components) {
        if (c.is_object() && c.value("type", std::string()) == type) {
          *path = here;
          *settings = &c;
          return true;
        }
      }
    }
    if (const auto children = node.find("children");
        children != node.end() && FindComponent(*children, type, here, path, settings)) {
      return true;
    }
  }
  return false;
}

// Gathers the pictures of a template as its copy will show them, multiplying scales on the way
// down. An interface node ends its branch, children included, since the world camera's scale used
// in DrawOf does not apply to it.
void CollectWorldPictures(const nlohmann::json& node, Vec2 scaleAbove, bool top,
                          std::vector<PreparedLayout::WorldPicture>& pictures) {
  if (!node.is_object() || node.value("ui", false)) return;
  // The copy is shown whatever its template says; below it, hidden stays hidden.
  if (!top && !node.value("active", true)) return;
  const Vec2 own = ScaleOf(node);
  const Vec2 scale{scaleAbove.x * own.x, scaleAbove.y * own.y};
  // A sprite with a colour of its own is passed over, because WorldPicture and DrawOf carry only a
  // path and a size. Its children are still visited.
  const auto sprite = node.find("sprite");
  const auto size = node.find("size");
  if (sprite != node.end() && sprite->is_object() && !sprite->contains("color") && size != node.end() &&
      size->is_array() && size->size() >= 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
    const std::string path = sprite->value("path", std::string());
    if (!path.empty()) {
      // With a size of 10 by 4 and a total scale of 2 by 2, the picture is kept as 20 by 8 world
      // units.
      pictures.push_back({path, {(*size)[0].get<float>() * scale.x, (*size)[1].get<float>() * scale.y}});
    }
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const auto& child : *children) CollectWorldPictures(child, scale, false, pictures);
  }
}

// The game scene's first frame draws the current stage's background and front layer, full screen
// and more: each is one long raster, better made while the title waits for a tap.
constexpr const char* kSceneryType = "SceneryController";
// Both lists are read at the same index, one entry per stage.
constexpr const char* kSceneryLists[] = {"stageBackgroundTemplates", "stageExtraTemplates"};

// Stages count from 1 and the lists from 0, so stage 3 reads index 2. A stage below 1 is turned
// away before the subtraction, as a negative number would become a huge index when cast to size_t.
std::vector<PreparedLayout::WorldPicture> FirstFrameScenery(const PreparedLayout& layout) {
  const std::int32_t stageId = GameDB::GetInstance().LoadCurrStageId();
  std::vector<PreparedLayout::WorldPicture> pictures;
  if (stageId < 1) return pictures;
  for (const char* list : kSceneryLists) {
    auto listed = layout.ListedWorldPictures(kSceneryType, list, static_cast<std::size_t>(stageId - 1));
    pictures.insert(pictures.end(), listed.begin(), listed.end());
  }
  // Largest area first, so the costliest pictures are queued earliest: 20 by 8 (160) goes before
  // 10 by 10 (100). The stable sort keeps background before front layer when areas are equal.
  std::stable_sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
    return a.size.x * a.size.y > b.size.x * b.size.y;
  });
  return pictures;
}

// Drawn as the game scene's world camera will draw it on this screen.
SpriteDraw DrawOf(const PreparedLayout::WorldPicture& picture, Vec2 screen) {
  // The camera is set up through the same CameraRatioFixer the scene uses, so the pixel size
  // matches what will be drawn. At 50 pixels per unit, a picture 20 units wide is prepared 1000
  // pixels wide.
  Camera camera;
  camera.SetScreenSize(screen);
  CameraRatioFixer::FixRatio(camera, screen);
  const float ppu = camera.PixelsPerUnit();
  SpriteDraw draw;
  draw.sprite = picture.path;
  draw.rect = {0.0f, 0.0f, picture.size.x * ppu, picture.size.y * ppu};
  return draw;
}

// One picture an idle step; one the renderer has no time for now waits for a later step.
void QueueRaster(Engine& engine, const std::shared_ptr<PreparedLayout>& layout, PreparedLayout::WorldPicture picture) {
  // When PrepareSpriteDraw returns false the picture is queued again as a new step, until it
  // succeeds, the scene is built or the renderer is gone. The screen size is read on each try, so
  // a resize in between is taken into account.
  engine.QueueIdleStep([&engine, layout, picture = std::move(picture)] {
    Renderer* renderer = engine.GetRenderer();
    if (layout->IsBuilt() || !renderer) return;
    if (!renderer->PrepareSpriteDraw(DrawOf(picture, engine.ScreenSize()))) QueueRaster(engine, layout, picture);
  });
}

// Small files per idle step: a picture costs the page a file read and a decode, an animator a
// read and a parse.
constexpr std::size_t kFilesPerStep = 8;

// Twenty names become steps of 8, 8 and 4; an empty list queues nothing. Each step owns its batch
// and a copy of prepare, because the caller's list is gone by the time the step runs.
void QueueInBatches(Engine& engine, const std::shared_ptr<PreparedLayout>& layout,
                    const std::vector<std::string>& names, const std::function<void(const std::string&)>& prepare) {
  for (std::size_t first = 0; first < names.size(); first += kFilesPerStep) {
    const std::size_t last = std::min(first + kFilesPerStep, names.size());
    std::vector<std::string> batch(names.begin() + static_cast<std::ptrdiff_t>(first),
                                   names.begin() + static_cast<std::ptrdiff_t>(last));
    engine.QueueIdleStep([layout, prepare, batch = std::move(batch)] {
      // Checked once per step, so a batch that has begun is finished.
      if (layout->IsBuilt()) return;
      for (const std::string& name : batch) prepare(name);
    });
  }
}

}  // namespace

PreparedLayout::PreparedLayout(std::string layoutName, std::vector<std::string> leaveOut)
    : name_(std::move(layoutName)), leaveOut_(std::move(leaveOut)) {}

// The document is completed in a local variable and stored last. If reading throws, layout_ stays
// empty and the next call tries again, and no caller ever sees a layout with the unwanted nodes
// still in it.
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

// Follows a list in a component's settings to the template it names at index, then gathers that
// template's pictures. A missing component, list, entry or node gives an empty result, not an
// error, since this only serves to prepare ahead.
std::vector<PreparedLayout::WorldPicture> PreparedLayout::ListedWorldPictures(std::string_view type, const char* key,
                                                                             std::size_t index) const {
  std::vector<WorldPicture> pictures;
  if (!layout_ || !layout_->is_object() || !layout_->contains("nodes")) return pictures;
  std::string ownerPath;
  const nlohmann::json* settings = nullptr;
  if (!FindComponent((*layout_)["nodes"], type, "", &ownerPath, &settings)) return pictures;
  const auto list = settings->find(key);
  if (list == settings->end() || !list->is_array() || index >= list->size() || !(*list)[index].is_string()) {
    return pictures;
  }
  // The copy goes under the component's node, so the scale above it is that node's and its own.
  Vec2 ownerAbove;
  // FindComponent gives the path but no scale, so the path is walked again to collect the scale
  // above the owner.
  const nlohmann::json* owner = NodeAt(*layout_, ownerPath, &ownerAbove);
  Vec2 unused;
  // The scale above the template is ignored, because the copy will not hang there. With an owner
  // scale of 2 and a template scale of 0.5, a 10 unit sprite is 10 * 2 * 0.5 = 10 units wide.
  const nlohmann::json* listed = NodeAt(*layout_, (*list)[index].get_ref<const std::string&>(), &unused);
  if (!owner || !listed) return pictures;
  const Vec2 ownerScale = ScaleOf(*owner);
  CollectWorldPictures(*listed, {ownerAbove.x * ownerScale.x, ownerAbove.y * ownerScale.y}, true, pictures);
  return pictures;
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
    // Has to come before the queries below, which read the kept document. Queuing them from inside
    // this step ensures that order.
    layout->Get(engine.GetResources());
    for (const std::string& clip : layout->ComponentTexts("AudioSource", "clip")) {
      // The clip name is captured by copy, as the loop's list ends with this step while the clip
      // loads in a later one.
      engine.QueueIdleStep([&engine, layout, clip] {
        if (!layout->IsBuilt()) engine.LoadClip(clip);
      });
    }
    QueueInBatches(engine, layout, layout->ComponentTexts("Animator", "definition"), [&engine](const std::string& name) {
      engine.AnimatorDefinitions().Get(engine.GetResources(), name);
    });
    // Without a renderer there are no pictures to prepare; sounds and animator definitions have
    // already been queued above.
    if (!engine.GetRenderer()) return;
    QueueInBatches(engine, layout, layout->SpritePaths(), [&engine](const std::string& sprite) {
      // Fetched again when the step runs instead of being captured, so a renderer that has gone
      // since then is noticed.
      if (Renderer* renderer = engine.GetRenderer()) renderer->PrepareSprite(sprite);
    });
    // Pictures can be moved out because the list is a temporary that lives until the loop ends.
    for (PreparedLayout::WorldPicture& picture : FirstFrameScenery(*layout)) QueueRaster(engine, layout, std::move(picture));
  });
}

}  // namespace stall
