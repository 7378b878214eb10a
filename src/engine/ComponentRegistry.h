// Makes components by the type name a layout gives ("GameUIController", "Label").
// One registry per program, filled by the game at start; scenes only read it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace stall {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  void Register(std::string typeName, Factory factory);
  template <class T>
  void Register(std::string typeName) {
    Register(std::move(typeName), [] { return std::make_unique<T>(); });
  }
  bool Has(std::string_view typeName) const;
  // Throws std::runtime_error naming the type and listing close names when it is unknown.
  std::unique_ptr<Component> Create(std::string_view typeName) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace stall
