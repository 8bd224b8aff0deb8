#pragma once
// The knobs that are not the player's progress: simulation behaviour,
// identifiers, addresses, the frame rate of the headless driver. Every key is
// declared in code with its default, so a missing or partial settings.toml
// still gives a complete set; the file and the command line only override.
//
// Keys are dotted: "engine.frame_rate" is key frame_rate of table [engine].
// Declare keys before loading the file: a value the file gives for a key
// nobody has declared yet is reported as unknown and dropped.
//
// A bad file never stops the game: problems become log lines and the
// affected values keep their defaults.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Settings {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    // Declares the engine's own keys.
    Settings();

    // The process-wide settings the engine and the game read.
    static Settings& current();

    // Redeclaring a key with the same type replaces its default and
    // description; with another type it is refused with an error line.
    void declare(std::string_view key, bool defaultValue, std::string_view description);
    void declare(std::string_view key, std::int64_t defaultValue, std::string_view description);
    void declare(std::string_view key, int defaultValue, std::string_view description);
    void declare(std::string_view key, double defaultValue, std::string_view description);
    void declare(std::string_view key, std::string_view defaultValue, std::string_view description);
    // Without this a string literal would pick the bool overload.
    void declare(std::string_view key, const char* defaultValue, std::string_view description);
    // A number with the values it may take, bounds included. A file or
    // command-line value outside them is refused with a line naming the key,
    // the value and the range, and the earlier value stands.
    void declare(std::string_view key, std::int64_t defaultValue, std::string_view description, std::int64_t min,
                 std::int64_t max);
    void declare(std::string_view key, int defaultValue, std::string_view description, int min, int max);
    void declare(std::string_view key, double defaultValue, std::string_view description, double min, double max);

    // What loadFile and loadString refuse before parsing: the parser
    // recurses once per level of nesting (each part of a dotted key is one),
    // so a small file could exhaust the stack.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kMaxNesting = 32;

    // The command line's value, else the file's, else the default. An
    // undeclared key, or a get of the wrong type, logs an error and returns
    // false / 0 / 0.0 / "".
    bool getBool(std::string_view key) const;
    std::int64_t getInt(std::string_view key) const;
    double getDouble(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // Command-line overrides: they win over any file, loaded before or after.
    // An integer is accepted for a float key. Returns false (with an error
    // line) for an undeclared key or a value of the wrong type.
    bool set(std::string_view key, bool value);
    bool set(std::string_view key, std::int64_t value);
    bool set(std::string_view key, int value);
    bool set(std::string_view key, double value);
    bool set(std::string_view key, std::string_view value);
    bool set(std::string_view key, const char* value);
    // "key=value" from the command line: the text is read as the key's type.
    bool setFromText(std::string_view key, std::string_view text);

    // A missing file is no error: defaults stand and nothing is logged.
    // Returns false, with one error line naming the file and the line, when
    // the file cannot be read or parsed, or when it is not a regular file, is
    // larger than kMaxFileBytes or nests arrays, tables and dotted keys
    // deeper than kMaxNesting; then none of its values apply.
    // Unknown keys and values of the wrong type are warnings, and the rest of
    // the file still applies. Later loads override earlier ones key by key.
    bool loadFile(const std::filesystem::path& path);
    bool loadString(std::string_view text, std::string_view sourceName);

    // Every declared key, sorted.
    std::vector<std::string> keys() const;
    // What a key is for ("" when undeclared), for listings such as --help.
    std::string description(std::string_view key) const;

private:
    struct Entry {
        Value defaultValue;
        std::optional<Value> fromFile;
        std::optional<Value> override;
        std::string description;
        // Bounds of a number, in the key's own type; unset for any value.
        std::optional<Value> min, max;

        const Value& effective() const { return override ? *override : fromFile ? *fromFile : defaultValue; }
    };

    void declareValue(std::string_view key, Value defaultValue, std::string_view description,
                      std::optional<Value> min = std::nullopt, std::optional<Value> max = std::nullopt);
    // Why `value` may not be stored under `entry` ("" when it may).
    static std::string outOfRange(const Entry& entry, const Value& value);
    bool setValue(std::string_view key, Value value);
    // The effective value when `key` is declared with the type at `index`
    // of Value; otherwise logs why and returns null.
    const Value* find(std::string_view key, size_t index) const;

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
