/*
 * Of climbs from the target to the owner to build a path, and Resolve follows that path down from
 * the copy's owner.
 */
#include "engine/widgets/NodeLink.h"

#include "engine/Node.h"

namespace stall {

NodeLink NodeLink::Of(const Node& owner, Node* target) {
  NodeLink link;
  link.set_ = true;
  link.target_ = target;
  std::string path;
  for (const Node* n = target; n; n = n->Parent()) {
    if (n == &owner) {
      link.below_ = true;
      link.path_ = path;
      break;
    }
    // Names are put in front while climbing: "Icon" becomes "Panel/Icon" when its parent is
    // "Panel".
    path = path.empty() ? n->Name() : n->Name() + "/" + path;
  }
  return link;
}

Node* NodeLink::Resolve(const Node& copyOwner) const {
  if (!below_) return target_;
  return path_.empty() ? const_cast<Node*>(&copyOwner) : copyOwner.Find(path_);
}

}  // namespace stall
