// Comparable listeners: a receiver plus a member function, so removing one removes exactly it.
// Event<Args...> keeps a list of them and is safe to change from inside a handler.
#pragma once

#include <cstddef>
#include <vector>

namespace stall {

template <class... Args>
class Delegate {
 public:
  template <auto Method, class Receiver>
  static Delegate Bind(Receiver* receiver) {
    return Delegate(receiver, [](void* r, Args... args) { (static_cast<Receiver*>(r)->*Method)(args...); });
  }

  void operator()(Args... args) const { thunk_(receiver_, args...); }
  bool operator==(const Delegate& other) const { return receiver_ == other.receiver_ && thunk_ == other.thunk_; }
  bool IsBound() const { return thunk_ != nullptr; }

  Delegate() = default;

 private:
  using Thunk = void (*)(void*, Args...);
  Delegate(void* receiver, Thunk thunk) : receiver_(receiver), thunk_(thunk) {}
  void* receiver_ = nullptr;
  Thunk thunk_ = nullptr;
};

template <class... Args>
class Event {
 public:
  using Listener = Delegate<Args...>;

  void Add(const Listener& listener) { listeners_.push_back(listener); }

  // Removes the first matching listener; during Invoke it is skipped from then on.
  void Remove(const Listener& listener) {
    for (auto& l : listeners_) {
      if (l == listener) {
        l = Listener();
        dirty_ = true;
        break;
      }
    }
    if (depth_ == 0) Compact();
  }

  // Listeners added during the call are first called by the next Invoke.
  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Listener l = listeners_[i];
      if (l.IsBound()) l(args...);
    }
    if (--depth_ == 0) Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& l : listeners_) n += l.IsBound() ? 1 : 0;
    return n;
  }
  void Clear() {
    for (auto& l : listeners_) l = Listener();
    dirty_ = true;
    if (depth_ == 0) Compact();
  }

 private:
  void Compact() {
    if (!dirty_) return;
    std::erase_if(listeners_, [](const Listener& l) { return !l.IsBound(); });
    dirty_ = false;
  }
  std::vector<Listener> listeners_;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace stall
