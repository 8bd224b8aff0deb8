#pragma once
// Coin sums saturate at the ends of the 32-bit range the store keeps: a
// wrapped balance would turn a rich player into a debtor.

#include <cstdint>
#include <limits>

namespace coinmath {

inline int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
inline int add(int a, int b) { return clampToInt(int64_t(a) + b); }
inline int subtract(int a, int b) { return clampToInt(int64_t(a) - b); }

}  // namespace coinmath
