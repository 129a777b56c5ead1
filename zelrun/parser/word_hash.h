// A fast hash for the short words of a script (at most 61 bytes), used by
// the reserved-word table and the variable index. Lookups happen for every
// word of every pass through a loop, so the hash is inlined.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sys/export.h"

namespace zel {

// FNV-1a.
constexpr uint64_t kWordHashBasis = 1469598103934665603ull;
constexpr uint64_t kWordHashPrime = 1099511628211ull;

inline uint64_t wordHash(std::string_view word) {
  uint64_t h = kWordHashBasis;
  for (unsigned char c : word) h = (h ^ c) * kWordHashPrime;
  return h;
}

struct ZEL_EXPORT WordHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return static_cast<size_t>(wordHash(s)); }
};

}  // namespace zel
