/*
 * Answers a repeated name from the map and stores a definition only after Load has returned, so a
 * throw leaves no entry behind.
 */
#include "engine/AnimatorDefinitionCache.h"

namespace stall {

std::shared_ptr<const AnimatorDefinition> AnimatorDefinitionCache::Get(const Resources& resources,
                                                                       std::string_view name) {
  if (auto it = definitions_.find(name); it != definitions_.end()) return it->second;
  auto loaded = AnimatorDefinition::Load(resources, name);
  definitions_.emplace(std::string(name), loaded);
  return loaded;
}

}  // namespace stall
