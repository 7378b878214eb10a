/*
 * Turns layout JSON into a scene's node tree in passes. BuildNode first makes nodes, widgets and
 * components recursively and notes each listed component in the pending list; Build then
 * configures those, registers their actions, checks the buttons against them and only then moves
 * the nodes under the scene's root. The pending entries hold plain pointers into the JSON and the
 * new tree, so both must stay alive and in place until the last pass. A failure before the move
 * leaves the scene without the new nodes, though its camera may already be changed.
 */
#include "engine/LayoutBuilder.h"

#include "engine/Engine.h"
#include "engine/widgets/AspectFitter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"

namespace stall {

namespace {

[[noreturn]] void Fail(const std::string& layout, const std::string& where, const std::string& problem) {
  throw LayoutError("layout " + layout + ": " + where + ": " + problem + " (fix assets/layouts/" + layout + ".json)");
}

// A short array fills only the parts it has: with a fallback of (1, 1, 1), [2, 3] gives (2, 3, 1).
// An entry that is not a number throws a json exception, which BuildNode turns into a layout
// error.
Vec3 ReadVec3(const nlohmann::json& v, Vec3 fallback) {
  if (!v.is_array()) return fallback;
  Vec3 out = fallback;
  if (v.size() > 0) out.x = v[0].get<float>();
  if (v.size() > 1) out.y = v[1].get<float>();
  if (v.size() > 2) out.z = v[2].get<float>();
  return out;
}

// Unlike ReadVec3 this takes both numbers or neither: [5] gives the whole fallback, and entries
// after the second are ignored.
Vec2 ReadVec2(const nlohmann::json& v, Vec2 fallback) {
  if (!v.is_array() || v.size() < 2) return fallback;
  return {v[0].get<float>(), v[1].get<float>()};
}

// One number pads every side alike; [x, y] pads left and right by x, top and bottom by y.
Vec2 ReadPadding(const nlohmann::json& v) {
  if (v.is_number()) return {v.get<float>(), v.get<float>()};
  return ReadVec2(v, {});
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Any other text, a misspelt one included, means centred; ReadVAlign falls back to the middle in
// the same way.
TextAlign ReadAlign(const std::string& text) {
  if (text == "left") return TextAlign::Left;
  if (text == "right") return TextAlign::Right;
  return TextAlign::Center;
}

TextVAlign ReadVAlign(const std::string& text) {
  if (text == "top") return TextVAlign::Top;
  if (text == "bottom") return TextVAlign::Bottom;
  return TextVAlign::Middle;
}

}  // namespace

// Each pair of digits becomes one channel from 0 to 1. For "#FF8000", i = 0 reads FF as 1.0, i = 2
// reads 80 as 128 / 255, about 0.502, and i = 4 reads 00 as 0. The loop ends there, so alpha keeps
// its starting 1.0; nine characters allow a fourth pass that sets it.
Color ParseColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    throw LayoutError("colour \"" + text + "\" must be #RRGGBB or #RRGGBBAA");
  }
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) throw LayoutError("colour \"" + text + "\" has a character that is not hexadecimal");
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

void LayoutBuilder::BuildFromResource(Scene& scene, const std::string& layoutName) {
  const Resources& resources = scene.GetEngine()->GetResources();
  const auto text = resources.LoadText("layouts/" + layoutName, ".json");
  if (!text) throw LayoutError("layout " + layoutName + ": file assets/layouts/" + layoutName + ".json not found");
  nlohmann::json layout;
  try {
    layout = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    throw LayoutError("layout " + layoutName + ": assets/layouts/" + layoutName + ".json is not valid JSON: " + e.what());
  }
  // The parsed JSON is a local that lives until Build returns, which covers the settings pointers
  // Build collects from it.
  Build(scene, layout, layoutName);
}

void LayoutBuilder::Build(Scene& scene, const nlohmann::json& layout, const std::string& layoutName) {
  if (!layout.is_object() || !layout.contains("nodes") || !layout["nodes"].is_array()) {
    Fail(layoutName, "root", "needs a \"nodes\" array");
  }
  if (layout.contains("camera")) {
    const auto& camera = layout["camera"];
    scene.MainCamera().orthographicSize = camera.value("size", 5.4f);
    if (camera.contains("background")) scene.MainCamera().background = ParseColor(camera["background"].get<std::string>());
  }
  // The tree is built detached so every node exists before any component reads a reference.
  auto holder = std::make_unique<Node>(scene.Root().Name());
  // BuildNode adds a node's own components before it goes into the children, so the later passes
  // meet parents before children and siblings in layout order.
  std::vector<Pending> pending;
  for (const auto& entry : layout["nodes"]) {
    holder->AddChild(BuildNode(entry, false, layoutName, pending));
  }
  for (const Pending& p : pending) {
    // Components that are not Configurable are passed over, and their settings go unread apart
    // from "type" and perhaps "actionPrefix".
    if (auto* configurable = dynamic_cast<Configurable*>(p.component)) {
      // The holder stands in as the layout's root, so paths are looked up among this layout's
      // nodes and not among those already in the scene.
      configurable->Configure(LayoutContext(*p.settings, *holder, *p.owner, layoutName));
    }
  }
  // Registration starts only after every component is configured, so an error in Configure leaves
  // no actions to take back.
  try {
    for (const Pending& p : pending) {
      auto* source = dynamic_cast<ActionSource*>(p.component);
      if (source && p.settings->contains("actionPrefix")) {
        source->RegisterActions(scene.Actions(), (*p.settings)["actionPrefix"].get<std::string>());
      }
    }
    // Checked after all registrations, so a button may name an action of a component that comes
    // later in the layout.
    CheckActions(scene, *holder, layoutName);
  } catch (...) {
    // The objects behind the registered actions die with the unattached tree.
    scene.Actions().Clear();
    throw;
  }
  while (holder->ChildCount() > 0) {
    // Index 0 each time, because moving a child to the scene's root takes it out of the holder and
    // the next one becomes the first.
    Node* first = holder->Child(0);
    first->SetParent(&scene.Root());
  }
}

std::unique_ptr<Node> LayoutBuilder::BuildNode(const nlohmann::json& entry, bool parentIsUI,
                                               const std::string& layoutName, std::vector<Pending>& pending) {
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
    Fail(layoutName, "a node", "every node needs a \"name\"");
  }
  auto node = std::make_unique<Node>(entry["name"].get<std::string>());
  const std::string where = "node " + node->Name();
  // A value of the wrong type in the node's own fields or widgets throws a json exception here,
  // and the catch adds the layout and node names to it. Components and children are handled
  // outside this block, so an error in a child is reported under the child's name.
  try {
    // Without its own "ui" entry a node takes its parent's value. This runs before AddWidgets,
    // where a canvas can still turn it on.
    node->SetUI(entry.value("ui", parentIsUI));
    node->SetActive(entry.value("active", true));
    node->SetTag(entry.value("tag", std::string()));
    if (entry.contains("pos")) node->position = ReadVec3(entry["pos"], {});
    if (entry.contains("scale")) node->scale = ReadVec3(entry["scale"], {1.0f, 1.0f, 1.0f});
    if (entry.contains("rot")) node->rotation.z = entry["rot"].get<float>();
    if (entry.contains("size")) node->size = ReadVec2(entry["size"], {});
    if (entry.contains("anchor")) node->anchor = ReadVec2(entry["anchor"], {});
    AddWidgets(*node, entry, layoutName);
  } catch (const nlohmann::json::exception& e) {
    Fail(layoutName, where, e.what());
  }
  if (entry.contains("components")) {
    for (const auto& settings : entry["components"]) {
      const std::string type = settings.value("type", std::string());
      // Checked before Create, whose own error could not say which layout and node asked for the
      // type.
      if (!registry_.Has(type)) Fail(layoutName, where, "unknown component type \"" + type + "\"");
      auto component = registry_.Create(type);
      // The node takes ownership on the next line, so the plain pointer is taken first. The node's
      // address stays valid too: returning the unique_ptr moves only the pointer, not the node.
      Component* raw = component.get();
      node->AttachComponent(std::move(component));
      pending.push_back({raw, &settings, node.get()});
    }
  }
  if (entry.contains("children")) {
    for (const auto& child : entry["children"]) {
      // IsUI is read after the widgets were added, so children of a canvas become UI nodes even
      // where the canvas has no "ui" entry.
      Node* built = node->AddChild(BuildNode(child, node->IsUI(), layoutName, pending));
      (void)built;
    }
  }
  return node;
}

// Widgets are added in the fixed order below, whatever the order of keys in the JSON, and ahead of
// the node's listed components. One node may carry several. They get their values here and no
// pending entry, so the Configure pass never visits them.
void LayoutBuilder::AddWidgets(Node& node, const nlohmann::json& entry, const std::string&) {
  if (entry.contains("canvas")) {
    auto* scaler = node.AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = entry["canvas"].value("match", 0.0f);
    scaler->fitSafeArea = entry["canvas"].value("safeArea", false);
    // Overrides an explicit "ui": false on the same node.
    node.SetUI(true);
  }
  if (entry.contains("sprite")) {
    const auto& s = entry["sprite"];
    auto* sprite = node.AddComponent<Sprite>();
    sprite->sprite = s.value("path", std::string());
    // Without "color" the widget keeps its own default colour, while most other settings get their
    // default from this function.
    if (s.contains("color")) sprite->color = ParseColor(s["color"].get<std::string>());
    sprite->flipX = s.value("flipX", false);
  }
  if (entry.contains("image")) {
    const auto& s = entry["image"];
    auto* image = node.AddComponent<Image>();
    image->sprite = s.value("path", std::string());
    if (s.contains("color")) image->color = ParseColor(s["color"].get<std::string>());
    image->raycastTarget = s.value("raycast", true);
    image->fillAmount = s.value("fill", 1.0f);
    image->border = s.value("border", 0.0f);
  }
  if (entry.contains("label")) {
    const auto& s = entry["label"];
    auto* label = node.AddComponent<Label>();
    if (s.contains("color")) label->color = ParseColor(s["color"].get<std::string>());
    label->fontSize = s.value("fontSize", 36.0f);
    label->align = ReadAlign(s.value("align", std::string("center")));
    label->valign = ReadVAlign(s.value("valign", std::string("middle")));
    label->wrap = s.value("wrap", true);
    label->SetText(s.value("text", std::string()));
  }
  if (entry.contains("slider")) {
    const auto& s = entry["slider"];
    auto* slider = node.AddComponent<Slider>();
    if (s.contains("back")) slider->backColor = ParseColor(s["back"].get<std::string>());
    if (s.contains("fill")) slider->fillColor = ParseColor(s["fill"].get<std::string>());
    slider->fillSprite = s.value("fillSprite", std::string());
    slider->fillBorder = s.value("fillBorder", 0.0f);
    slider->SetValue(s.value("value", 0.0f));
  }
  if (entry.contains("button")) {
    const auto& s = entry["button"];
    auto* button = node.AddComponent<Button>();
    button->clickAction = s.value("onClick", std::string());
    button->downAction = s.value("onDown", std::string());
    button->upAction = s.value("onUp", std::string());
    button->interactable = s.value("interactable", true);
    if (s.contains("hitPadding")) button->hitPadding = ReadPadding(s["hitPadding"]);
  }
  if (entry.contains("fitter")) {
    node.AddComponent<AspectFitter>()->aspectRatio = entry["fitter"].value("aspect", 16.0f / 9.0f);
  }
}

// Walks the tree depth first and stops at the first button whose action is not registered. Empty
// action names mean the button does nothing for that event and are allowed.
void LayoutBuilder::CheckActions(Scene& scene, Node& node, const std::string& layoutName) {
  if (const auto* button = node.GetComponent<Button>()) {
    for (const std::string* action : {&button->clickAction, &button->downAction, &button->upAction}) {
      if (!action->empty() && !scene.Actions().Has(*action)) {
        Fail(layoutName, "node " + node.Path(), "button names operation \"" + *action + "\", which no object provides");
      }
    }
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CheckActions(scene, *node.Child(i), layoutName);
}

}  // namespace stall
