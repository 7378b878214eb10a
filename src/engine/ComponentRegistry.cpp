/*
 * Keeps one factory per type name and runs it anew for each component asked for, so the caller
 * owns every result; registering a name again replaces its factory.
 */
#include "engine/ComponentRegistry.h"

#include <stdexcept>

namespace stall {

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  factories_[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  if (it == factories_.end()) {
    throw std::runtime_error("no component type named \"" + std::string(typeName) +
                             "\" (register it in the game's component list)");
  }
  return it->second();
}

// The map is ordered, so the names come out sorted, whatever order they were registered in.
std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

}  // namespace stall
