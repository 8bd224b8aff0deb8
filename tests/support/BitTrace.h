#pragma once
// A running hash over the exact bits of what a scene produced, frame by frame,
// so a test can pin motion to the code that was known good: any change in the
// last bit of any value changes the hash.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/Math.h"

namespace testsupport {

struct BitTrace {
    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a, byte by byte
    void add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (v >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
    void add(float f) { add(std::bit_cast<uint32_t>(f)); }
    void add(const engine::Vector3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const engine::Quaternion& q) { add(q.w), add(q.x), add(q.y), add(q.z); }
    void add(const std::string& s) {
        for (char c : s) add(uint32_t(uint8_t(c)));
        add(uint32_t(0xffffffffu));  // so "ab"+"c" and "a"+"bc" differ
    }
};

// Exact hex floats: what a known-good position is written down as.
inline std::string hexFloats(const engine::Vector3& v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "{%a, %a, %a}", double(v.x), double(v.y), double(v.z));
    return buf;
}

}  // namespace testsupport
