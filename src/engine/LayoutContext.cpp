/*
 * Gives a component typed access to its own settings while a layout is built. The readers share
 * one rule: an absent key gives the fallback or an empty list, but a present key of the wrong
 * type, null included, throws a LayoutError naming the node and key. The context refers to the
 * settings and nodes without owning them, and LayoutBuilder makes one just for each Configure
 * call, so a component should copy what it needs and not keep the context.
 */
#include "engine/LayoutContext.h"

namespace stall {

LayoutContext::LayoutContext(const nlohmann::json& settings, Node& root, Node& owner, std::string layoutName)
    : settings_(settings), root_(root), owner_(owner), layoutName_(std::move(layoutName)) {}

// Always throws, and the readers rely on that: they convert or dereference right after their
// checks.
void LayoutContext::Fail(std::string_view key, std::string_view problem) const {
  throw LayoutError("layout " + layoutName_ + ": node " + owner_.Path() + ", key \"" + std::string(key) +
                    "\": " + std::string(problem) + " (fix assets/layouts/" + layoutName_ + ".json)");
}

void LayoutContext::MissingComponent(std::string_view key, const Node& node, const char* type) const {
  Fail(key, "node " + node.Path() + " has no component " + type);
}

// Settings that are not a JSON object count as having no keys, so the readers use their fallbacks.
bool LayoutContext::Has(std::string_view key) const {
  return settings_.is_object() && settings_.contains(std::string(key));
}

// Takes whole numbers as well: 3 reads as 3.0.
float LayoutContext::Float(std::string_view key, float fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = settings_.at(std::string(key));
  if (!v.is_number()) Fail(key, "must be a number");
  return v.get<float>();
}

// Stricter than Float: the JSON value 3.0 is parsed as a floating-point number and refused, even
// though it has no fraction.
int LayoutContext::Int(std::string_view key, int fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = settings_.at(std::string(key));
  if (!v.is_number_integer()) Fail(key, "must be a whole number");
  return v.get<int>();
}

bool LayoutContext::Bool(std::string_view key, bool fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = settings_.at(std::string(key));
  if (!v.is_boolean()) Fail(key, "must be true or false");
  return v.get<bool>();
}

std::string LayoutContext::Text(std::string_view key, std::string_view fallback) const {
  if (!Has(key)) return std::string(fallback);
  const auto& v = settings_.at(std::string(key));
  if (!v.is_string()) Fail(key, "must be a text");
  return v.get<std::string>();
}

std::vector<std::string> LayoutContext::TextList(std::string_view key) const {
  std::vector<std::string> out;
  if (!Has(key)) return out;
  const auto& v = settings_.at(std::string(key));
  if (!v.is_array()) Fail(key, "must be a list of texts");
  for (const auto& item : v) {
    // One wrong item fails the whole list, so positions in the result match those in the layout.
    if (!item.is_string()) Fail(key, "must be a list of texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

std::vector<float> LayoutContext::FloatList(std::string_view key) const {
  std::vector<float> out;
  if (!Has(key)) return out;
  const auto& v = settings_.at(std::string(key));
  if (!v.is_array()) Fail(key, "must be a list of numbers");
  for (const auto& item : v) {
    if (!item.is_number()) Fail(key, "must be a list of numbers");
    out.push_back(item.get<float>());
  }
  return out;
}

// "." means the node that owns the component; other paths start at the layout's root, not at the
// owner.
Node& LayoutContext::Resolve(std::string_view key, std::string_view path) const {
  Node* node = path == "." ? &owner_ : root_.Find(path);
  if (!node) Fail(key, "node " + std::string(path) + " not found (add it or fix the name)");
  return *node;
}

Node& LayoutContext::NodeRef(std::string_view key) const {
  if (!Has(key)) Fail(key, "is missing");
  return Resolve(key, Text(key));
}

// Optional covers only an absent or empty path. A path that is given but finds no node still
// throws, so a misspelt name is not taken for a reference left out.
Node* LayoutContext::OptionalNodeRef(std::string_view key) const {
  const std::string path = Text(key);
  if (path.empty()) return nullptr;
  return &Resolve(key, path);
}

// Keeps order and repeats from the list. No entry is null, since Resolve throws for a missing
// node; the tree still owns the nodes.
std::vector<Node*> LayoutContext::NodeList(std::string_view key) const {
  std::vector<Node*> nodes;
  for (const auto& path : TextList(key)) nodes.push_back(&Resolve(key, path));
  return nodes;
}

}  // namespace stall
