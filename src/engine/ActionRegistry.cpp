/*
 * Keeps two separate name tables, one of callable operations and one of nodes, and unpacks the
 * arguments handed to an operation. Invoke looks the name up and passes the argument list through
 * unchecked; the operation itself reads each position through the typed helpers, which throw an
 * ActionError on a missing or mistyped value.
 */
#include "engine/ActionRegistry.h"

namespace stall {

void ActionRegistry::Register(std::string name, Action action) { actions_[std::move(name)] = std::move(action); }

bool ActionRegistry::Has(std::string_view name) const { return actions_.find(name) != actions_.end(); }

void ActionRegistry::Invoke(std::string_view name, const ActionArgs& args) const {
  auto it = actions_.find(name);
  if (it == actions_.end()) throw ActionError("no operation named \"" + std::string(name) + "\" in this scene");
  it->second(args);
}

// Names come out in sorted order, because the map iterates by key.
std::vector<std::string> ActionRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, action] : actions_) names.push_back(name);
  return names;
}

void ActionRegistry::Clear() {
  actions_.clear();
  nodes_.clear();
}

// The pointer is stored without ownership, so the node must stay alive until Clear or a new
// registration under the same name.
void ActionRegistry::RegisterNode(std::string name, Node* node) { nodes_[std::move(name)] = node; }

Node* ActionRegistry::FindNode(std::string_view name) const {
  auto it = nodes_.find(name);
  return it == nodes_.end() ? nullptr : it->second;
}

namespace {
const ActionArg& At(const ActionArgs& args, std::size_t index, std::string_view action) {
  // Indexes count from 0 but messages from 1: index 0 is reported as argument 1.
  if (index >= args.size()) {
    throw ActionError(std::string(action) + ": argument " + std::to_string(index + 1) + " is missing");
  }
  return args[index];
}
// Being noreturn lets the helpers below end with this call and no return value.
[[noreturn]] void WrongType(std::size_t index, std::string_view action, const char* wanted) {
  throw ActionError(std::string(action) + ": argument " + std::to_string(index + 1) + " must be " + wanted);
}
}  // namespace

std::int64_t ActionRegistry::IntArg(const ActionArgs& args, std::size_t index, std::string_view action) {
  const ActionArg& arg = At(args, index, action);
  if (const auto* v = std::get_if<std::int64_t>(&arg)) return *v;
  WrongType(index, action, "an integer");
}

// Integers widen to double here, but IntArg does not accept a double, not even 3.0.
double ActionRegistry::NumberArg(const ActionArgs& args, std::size_t index, std::string_view action) {
  const ActionArg& arg = At(args, index, action);
  if (const auto* v = std::get_if<double>(&arg)) return *v;
  if (const auto* v = std::get_if<std::int64_t>(&arg)) return static_cast<double>(*v);
  WrongType(index, action, "a number");
}

bool ActionRegistry::BoolArg(const ActionArgs& args, std::size_t index, std::string_view action) {
  const ActionArg& arg = At(args, index, action);
  if (const auto* v = std::get_if<bool>(&arg)) return *v;
  WrongType(index, action, "true or false");
}

// A whole number is accepted as text, so 7 becomes "7"; a double or a bool is refused.
std::string ActionRegistry::TextArg(const ActionArgs& args, std::size_t index, std::string_view action) {
  const ActionArg& arg = At(args, index, action);
  if (const auto* v = std::get_if<std::string>(&arg)) return *v;
  if (const auto* v = std::get_if<std::int64_t>(&arg)) return std::to_string(*v);
  WrongType(index, action, "a word");
}

}  // namespace stall
