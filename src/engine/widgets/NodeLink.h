// Where a component's reference to another node sits, so a copy of its template can find its own:
// a target inside the owner's subtree is kept as a path below the owner and looked up again in the
// copy; a target elsewhere in the scene is shared by every copy. Holds no ownership.
#pragma once

#include <string>

namespace stall {

class Node;

class NodeLink {
 public:
  // Remembers where target (may be null) sits as seen from owner.
  static NodeLink Of(const Node& owner, Node* target);
  // True once made by Of: a copy that carries one must resolve it when it wakes.
  bool IsSet() const { return set_; }
  // The target for a copy of the owner: found again below copyOwner when it sat below the owner.
  Node* Resolve(const Node& copyOwner) const;

 private:
  bool set_ = false;
  Node* target_ = nullptr;
  bool below_ = false;
  std::string path_;  // from the owner; empty for the owner itself
};

}  // namespace stall
