// Shares loaded animator definitions by name for whoever owns the cache (the engine, a test).
// Dropping the owner drops the definitions it holds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AnimatorDefinition.h"

namespace stall {

class AnimatorDefinitionCache {
 public:
  // The definition "anims/<name>", read from the resources the first time it is asked for.
  // Throws AnimatorError like AnimatorDefinition::Load; a failed name is tried again next time.
  std::shared_ptr<const AnimatorDefinition> Get(const Resources& resources, std::string_view name);
  std::size_t Size() const { return definitions_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AnimatorDefinition>, std::less<>> definitions_;
};

}  // namespace stall
