// Builds a scene's node tree from its layout (assets/layouts/<Scene>.json): nodes, transforms,
// the engine's widgets, and components made by type name through a ComponentRegistry.
//
// Format: {"camera": {"size": 5.4, "background": "#RRGGBB"}, "nodes": [NODE...]} where NODE is
//   {"name": "HUD", "active": true, "tag": "", "ui": true (inherited by children),
//    "pos": [x, y, z], "scale": [x, y, z], "rot": degrees, "size": [w, h], "anchor": [ax, ay],
//    "canvas": {"match": 0..1}            a CanvasScaler (marks the node as UI),
//    "sprite": {"path": "Stage01/bg", "color": "#RRGGBBAA", "flipX": false},
//    "image": {"path": "", "color": "#..", "raycast": true, "fill": 1, "border": 0},
//    "label": {"text": "", "fontSize": 36, "color": "#..", "align": "left|center|right",
//              "valign": "top|middle|bottom", "wrap": true},
//    "slider": {"value": 0, "back": "#..", "fill": "#..", "fillSprite": ""},
//    "button": {"onClick": "levelupWindow.OnMainUpgradeClick", "onDown": "", "onUp": "", "interactable": true},
//    "fitter": {"aspect": 1.777},
//    "components": [{"type": "GameUIController", "actionPrefix": "gameController.", "moneyText": "Canvas/HUD/Money", ...}],
//    "children": [NODE...]}
// Component settings are read by the component's Configure; node references are paths from the
// layout's root. Components whose entry has "actionPrefix" register their operations under it.
// It reads no game rules; a layout that names a missing node, type or operation fails with a
// message naming the layout, the node and what is missing.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/LayoutContext.h"
#include "engine/Scene.h"

namespace stall {

class LayoutBuilder {
 public:
  explicit LayoutBuilder(const ComponentRegistry& registry) : registry_(registry) {}

  // Reads "layouts/<name>" from the resources and builds it into the scene's root.
  void BuildFromResource(Scene& scene, const std::string& layoutName);
  // Builds from JSON already in memory (tests).
  void Build(Scene& scene, const nlohmann::json& layout, const std::string& layoutName);

 private:
  struct Pending {
    Component* component;
    const nlohmann::json* settings;
    Node* owner;
  };
  std::unique_ptr<Node> BuildNode(const nlohmann::json& entry, bool parentIsUI, const std::string& layoutName,
                                  std::vector<Pending>& pending);
  void AddWidgets(Node& node, const nlohmann::json& entry, const std::string& layoutName);
  void CheckActions(Scene& scene, Node& node, const std::string& layoutName);

  const ComponentRegistry& registry_;
};

// "#RRGGBB" or "#RRGGBBAA" to a colour; throws LayoutError naming the text.
Color ParseColor(const std::string& text);

}  // namespace stall
