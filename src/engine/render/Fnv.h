// FNV-1a hashing of the values that decide a draw's pixels, for cache keys and frame comparison.
// Hashes bytes as they are in memory: equal values give equal hashes within one process only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/IntRect.h"

namespace stall {

class Fnv {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  void Add(std::string_view text) {
    Bytes(text.data(), text.size());
    Add(static_cast<std::uint64_t>(text.size()));
  }
  void Add(std::uint64_t v) { Bytes(&v, sizeof v); }
  void Add(int v) { Bytes(&v, sizeof v); }
  void Add(float v) { Bytes(&v, sizeof v); }
  void Add(double v) { Bytes(&v, sizeof v); }
  void Add(const IntRect& r) { Bytes(&r, sizeof r); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace stall
