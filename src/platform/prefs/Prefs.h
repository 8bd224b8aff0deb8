#pragma once
// What the game calls to remember things between runs: one call per value,
// no handles, no flushing (the current store commits at the end of each
// frame). Reads come from the store's memory cache, so calling these every
// frame is fine.
//
// With no store current (a test or tool that never opened one) the calls go
// to a fresh in-memory store and one warning says so: progress is then kept
// for the run only, but the game never stops over it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore;

class Prefs {
public:
    // A missing key, or one holding the other type, reads as 0 / "" or as the
    // given default.
    static std::int32_t getInt(std::string_view key);
    static std::int32_t getInt(std::string_view key, std::int32_t def);
    static std::string getString(std::string_view key);
    static std::string getString(std::string_view key, std::string_view def);

    static void setInt(std::string_view key, std::int32_t value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    // What a key holds, with its type; empty when the key is missing.
    static std::optional<std::variant<std::int32_t, std::string>> value(std::string_view key);
    static void deleteKey(std::string_view key);

private:
    static PreferenceStore& store();
    static PreferenceStore& fallback();
};

}  // namespace engine
