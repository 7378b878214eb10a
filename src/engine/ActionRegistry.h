// Maps the operation names a layout or a script uses ("levelupWindow.OnMainUpgradeClick")
// to the scene objects' operations. One registry per scene; it dies with the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stall {

class Node;

using ActionArg = std::variant<std::int64_t, double, bool, std::string>;
using ActionArgs = std::vector<ActionArg>;

class ActionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ActionRegistry {
 public:
  using Action = std::function<void(const ActionArgs&)>;

  // Registering a name twice replaces the older action.
  void Register(std::string name, Action action);
  bool Has(std::string_view name) const;
  // Throws ActionError naming the action when it is not registered.
  void Invoke(std::string_view name, const ActionArgs& args = {}) const;
  std::vector<std::string> Names() const;
  // Forgets every action and node (a scene whose build failed must not call into freed objects).
  void Clear();

  // Nodes reachable by field path ("gameUIController.moneyText") for scripts' inspect.
  void RegisterNode(std::string name, Node* node);
  Node* FindNode(std::string_view name) const;

  // Argument helpers for actions; each throws ActionError naming the action and position.
  static std::int64_t IntArg(const ActionArgs& args, std::size_t index, std::string_view action);
  static double NumberArg(const ActionArgs& args, std::size_t index, std::string_view action);
  static bool BoolArg(const ActionArgs& args, std::size_t index, std::string_view action);
  static std::string TextArg(const ActionArgs& args, std::size_t index, std::string_view action);

 private:
  std::map<std::string, Action, std::less<>> actions_;
  std::map<std::string, Node*, std::less<>> nodes_;
};

// A scene object whose operations scripts and layouts can call. It registers each operation as
// prefix + name ("levelupWindow." + "OnMainUpgradeClick") and hands its own collaborators
// their prefixes ("charScriptPlayer.charMessageWindow.").
class ActionSource {
 public:
  virtual ~ActionSource() = default;
  virtual void RegisterActions(ActionRegistry& registry, const std::string& prefix) = 0;
};

}  // namespace stall
