// What a component reads from its entry in a scene layout (assets/layouts/<Scene>.json):
// settings, and references to other nodes and components by path from the layout's root.
// Every failed lookup throws LayoutError naming the layout, the node, the key and the path.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Node.h"

namespace stall {

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LayoutContext {
 public:
  // settings: the component's JSON object; root: the layout's root node; owner: the node the
  // component sits on; layoutName: for messages ("GameScene").
  LayoutContext(const nlohmann::json& settings, Node& root, Node& owner, std::string layoutName);

  bool Has(std::string_view key) const;
  float Float(std::string_view key, float fallback) const;
  int Int(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string Text(std::string_view key, std::string_view fallback = {}) const;
  std::vector<std::string> TextList(std::string_view key) const;
  std::vector<float> FloatList(std::string_view key) const;

  // The node whose path (from the layout root) the key holds; throws when the key or node is missing.
  Node& NodeRef(std::string_view key) const;
  // Null when the key is absent or empty; throws when a path is given but not found.
  Node* OptionalNodeRef(std::string_view key) const;
  std::vector<Node*> NodeList(std::string_view key) const;

  // A component of type T on the node the key names; throws naming the type when absent.
  template <class T>
  T& ComponentRef(std::string_view key) const {
    Node& node = NodeRef(key);
    T* component = node.GetComponent<T>();
    if (!component) MissingComponent(key, node, typeid(T).name());
    return *component;
  }
  template <class T>
  T* OptionalComponentRef(std::string_view key) const {
    Node* node = OptionalNodeRef(key);
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    if (!component) MissingComponent(key, *node, typeid(T).name());
    return component;
  }

  Node& Owner() const { return owner_; }
  Node& Root() const { return root_; }
  const std::string& LayoutName() const { return layoutName_; }
  [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

 private:
  [[noreturn]] void MissingComponent(std::string_view key, const Node& node, const char* type) const;
  Node& Resolve(std::string_view key, std::string_view path) const;

  const nlohmann::json& settings_;
  Node& root_;
  Node& owner_;
  std::string layoutName_;
};

// Components that a layout can place implement this to read their settings and references.
// Called once, after every node of the layout exists and before any of them wakes.
class Configurable {
 public:
  virtual ~Configurable() = default;
  virtual void Configure(const LayoutContext& layout) = 0;
};

}  // namespace stall
