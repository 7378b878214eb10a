/*
 * Awake subscribes to the Animator's state-exit event, and the handler destroys the node when the
 * named state ends. OnDestroy unsubscribes, so the event keeps no delegate to a destroyed
 * component.
 */
#include "presentation/DestroyOnExit.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace stall {

void DestroyOnExit::Configure(const LayoutContext& layout) {
  stateName = layout.Text("stateName");
  if (stateName.empty()) layout.Fail("stateName", "needs the animator state whose end removes the object");
}

void DestroyOnExit::Awake() {
  animator_ = GetNode()->GetComponent<Animator>();
  if (!animator_) {
    Log::Warning("DestroyOnExit on " + GetNode()->Path() + ": no Animator on this node; it will never be removed");
    return;
  }
  if (stateName.empty()) Log::Warning("DestroyOnExit on " + GetNode()->Path() + ": no stateName; nothing to watch");
  animator_->onStateExit.Add(Delegate<const std::string&>::Bind<&DestroyOnExit::HandleStateExit>(this));
}

void DestroyOnExit::OnDestroy() {
  // The delegate must be bound to the same method and object as in Awake, or Remove would not find
  // it.
  if (animator_) animator_->onStateExit.Remove(Delegate<const std::string&>::Bind<&DestroyOnExit::HandleStateExit>(this));
  animator_ = nullptr;
}

void DestroyOnExit::HandleStateExit(const std::string& state) {
  // The empty check keeps an unset name from matching a state whose name is empty.
  if (!stateName.empty() && state == stateName) GetNode()->Destroy();
}

}  // namespace stall
