// A map from text keys to values that iterates in insertion order (the order of a table's rows).
// Keys are fixed once inserted; values may change. Not for hot paths that insert.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace stall {

template <class Value>
class OrderedMap {
 public:
  using Entry = std::pair<const std::string, Value>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // Adds the value at the end; returns false and changes nothing when the key is already there.
  bool Insert(std::string key, Value value) {
    if (index_.find(key) != index_.end()) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  // The value under key, or nullptr.
  Value* Find(std::string_view key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  const Value* Find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  // The value under key; throws std::out_of_range naming the key when it is absent.
  Value& At(std::string_view key) { return const_cast<Value&>(std::as_const(*this).At(key)); }
  const Value& At(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) throw std::out_of_range("no entry \"" + std::string(key) + "\"");
    return *value;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace stall
