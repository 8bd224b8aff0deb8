/*
 * Holds typed settings that have to be declared before they can be read or set. The type of the
 * declared default fixes the type of the setting, and later values, whether from a file, a typed
 * call or text, are checked against that type and the declared bounds. File values and overrides
 * are stored apart in the entry, so neither overwrites the other. A file must pass size, nesting
 * and syntax checks before its first value is applied; after that, a bad value costs only a
 * warning.
 */
#include "platform/core/Settings.h"

#include <toml++/toml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

// These are the positions of the alternatives in Settings::Value and are compared with index(). If
// the variant were reordered without them, find() would approve a key and the std::get after it
// would throw.
constexpr size_t kBool = 0;
constexpr size_t kInt = 1;
constexpr size_t kDouble = 2;
constexpr size_t kString = 3;

// Worded to follow "must be" in a message. A double key is called "a number" because integers are
// accepted for it as well.
const char* typeName(size_t index) {
    switch (index) {
        case kBool: return "a boolean";
        case kInt: return "an integer";
        case kDouble: return "a number";
        default: return "a string";
    }
}

// Names what the file really holds, so that a message can say "must be an integer, not a
// floating-point number".
const char* typeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::boolean: return "a boolean";
        case toml::node_type::integer: return "an integer";
        case toml::node_type::floating_point: return "a floating-point number";
        case toml::node_type::string: return "a string";
        case toml::node_type::array: return "an array";
        case toml::node_type::table: return "a table";
        case toml::node_type::date: return "a date";
        case toml::node_type::time: return "a time";
        case toml::node_type::date_time: return "a date-time";
        default: return "nothing";
    }
}

// Strings are quoted, so that an empty one or one with spaces at its ends can still be seen in a
// message.
std::string show(const Settings::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) return "\"" + v + "\"";
            else return fmt::format("{}", v);
        },
        value);
}

// The file's value as the declared type, or nothing when it does not fit.
// An integer is taken for a float key: "speed = 2" means 2.0.
std::optional<Settings::Value> convert(const toml::node& node, size_t wanted) {
    // value_exact does not convert between types: 60.0 does not fit an integer key, and a quoted
    // "true" does not fit a boolean one. Only the double case makes a second try, with an integer.
    switch (wanted) {
        case kBool:
            if (auto v = node.value_exact<bool>()) return Settings::Value(*v);
            break;
        case kInt:
            if (auto v = node.value_exact<std::int64_t>()) return Settings::Value(*v);
            break;
        case kDouble:
            if (auto v = node.value_exact<double>()) return Settings::Value(*v);
            if (auto v = node.value_exact<std::int64_t>()) return Settings::Value(static_cast<double>(*v));
            break;
        default:
            if (auto v = node.value_exact<std::string>()) return Settings::Value(std::move(*v));
            break;
    }
    return std::nullopt;
}

// Every value of the document with its dotted key, tables flattened.
template <class IsDeclared>
void flatten(const toml::table& table, const std::string& prefix,
             std::vector<std::pair<std::string, const toml::node*>>& out, const IsDeclared& isDeclared) {
    // Under [device], the line toast_seconds = 3 comes out as "device.toast_seconds". The list
    // holds pointers into the table, so the table has to outlive it.
    for (const auto& [name, node] : table) {
        std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
        // A table where a plain value is declared is a wrong type, not a
        // table to look into.
        if (const toml::table* sub = node.as_table(); sub && !isDeclared(key))
            flatten(*sub, key, out, isDeclared);
        else
            out.emplace_back(std::move(key), &node);
    }
}

// How deep the document nests: open arrays and inline tables, plus the dots
// of the key being read, since every dotted part is a table of its own. Only
// the lexical layer of the format is needed: basic strings with their
// escapes, literal strings, both multi-line forms, comments, and whether a
// key or a value is being read. Stops counting once past `limit`.
int nestingDepth(std::string_view text, int limit) {
    // The stack tells what a bracket, comma or line break means at the current place; its size is
    // the bracket part of the depth. x = [[1]] reaches 2.
    std::vector<char> open;  // '[' array, '{' inline table, 'h' table header
    bool inKey = true;
    int dots = 0, deepest = 0;
    const size_t n = text.size();
    auto startsWith = [&](size_t at, std::string_view what) { return text.substr(at, what.size()) == what; };
    size_t i = 0;
    // Once the limit is passed the scan ends, so a larger result says only that the text is too
    // deep, not how deep it is.
    while (i < n && deepest <= limit) {
        const char c = text[i];
        if (c == '#') {
            while (i < n && text[i] != '\n') ++i;
            continue;
        }
        // Tested before the single quote; otherwise the first two of three quotes would be read as
        // an empty string and the text after them as something else.
        if (startsWith(i, "\"\"\"") || startsWith(i, "'''")) {
            const std::string_view close = text.substr(i, 3);
            // A backslash escapes only in the double-quoted form. There the scan steps over two
            // characters, so an escaped quote does not end the string; between single quotes a
            // backslash is an ordinary character.
            const bool escapes = c == '"';
            i += 3;
            while (i < n && !startsWith(i, close)) i += escapes && text[i] == '\\' ? 2 : 1;
            // Up to two quotes right before the closing three belong to the string.
            i += 3;
            for (int extra = 0; extra < 2 && i < n && text[i] == c; ++extra) ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            ++i;
            while (i < n && text[i] != c && text[i] != '\n') i += c == '"' && text[i] == '\\' ? 2 : 1;
            // A string left open ends at the line break, which is not consumed here, so the next
            // turn still sees it and starts a new key. Reporting the broken string is left to the
            // parser.
            if (i < n && text[i] == c) ++i;
            continue;
        }
        switch (c) {
            case '\n':
                // Only outside all brackets does a new line begin a new key. An array may run over
                // several lines and is still a value.
                if (open.empty()) inKey = true, dots = 0;
                break;
            case '[':
                // At the start of a line it opens a table header; [[ ]] opens two.
                if (inKey && (open.empty() || open.back() == 'h')) {
                    // inKey stays true, because a header holds a key whose dots count: [a.b]
                    // reaches 1 open + 1 dot = 2, and [[a.b]] reaches 3.
                    open.push_back('h');
                } else {
                    open.push_back('[');
                    // Array elements are values, so the dot in 2.5 must not count as a level.
                    inKey = false;
                }
                break;
            case '{':
                open.push_back('{');
                // An inline table starts with a key of its own: in { a.b = 1 } the depth is 1 open
                // + 1 dot = 2.
                inKey = true, dots = 0;
                break;
            case ']':
            case '}':
                if (!open.empty()) open.pop_back();
                inKey = false;
                break;
            case ',':
                // After a comma comes a key in an inline table but another value in an array.
                if (!open.empty() && open.back() == '{') inKey = true, dots = 0;
                break;
            case '=':
                inKey = false;
                break;
            case '.':
                if (inKey) ++dots;
                break;
            default: break;
        }
        // The '=' does not reset the dots, so a dotted key still counts while its value is read:
        // a.b = [1] gives 1 open + 1 dot = 2.
        deepest = std::max(deepest, int(open.size()) + dots);
        ++i;
    }
    return deepest;
}

// Whether `value` lies in the bounds, when it is a number of kind T.
template <class T>
bool within(const Settings::Value& value, const std::optional<Settings::Value>& min, const std::optional<Settings::Value>& max) {
    const T* v = std::get_if<T>(&value);
    // A value of another kind passes, so the caller has to try both number types.
    if (!v) return true;
    // Written as a negated >= because every comparison with NaN is false: v < min would let NaN
    // through, while this form rejects it.
    if (min && std::holds_alternative<T>(*min) && !(*v >= std::get<T>(*min))) return false;
    if (max && std::holds_alternative<T>(*max) && !(*v <= std::get<T>(*max))) return false;
    return true;
}

}  // namespace

// The settings the engine itself reads exist as soon as the object does, so a file can be loaded
// right after construction without these keys being reported as unknown.
Settings::Settings() {
    declare("engine.frame_rate", 60, "frames per second of the headless driver's fixed time step", 1, 1000);
    declare("engine.seed", 1, "random seed used when --seed is not given");
    declare("log.level", "warning", "lowest level of diagnostic lines written to stderr: log, warning, error or off");
    declare("network.online", "auto",
            "whether the network counts as reachable: true, false, or auto (a network interface other than the "
            "loopback is up; nothing is sent)");
    declare("device.open_links", true,
            "whether a desktop run with a display opens web links in the browser (other runs only record them)");
    declare("device.toast_seconds", 2.0, "how long a toast stays on the screen, in seconds", 0.5, 30.0);
}

Settings& Settings::current() {
    // Created on the first call and shared by the whole process.
    static Settings instance;
    return instance;
}

void Settings::declare(std::string_view key, bool v, std::string_view d) { declareValue(key, Value(v), d); }
void Settings::declare(std::string_view key, std::int64_t v, std::string_view d) { declareValue(key, Value(v), d); }
// Needed for plain literals: without it, 60 would convert equally well to bool, std::int64_t and
// double, and the call would be ambiguous.
void Settings::declare(std::string_view key, int v, std::string_view d) {
    declareValue(key, Value(std::int64_t{v}), d);
}
void Settings::declare(std::string_view key, double v, std::string_view d) { declareValue(key, Value(v), d); }
void Settings::declare(std::string_view key, std::string_view v, std::string_view d) {
    declareValue(key, Value(std::string(v)), d);
}
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and is preferred to building a string_view. A null pointer is replaced
// because std::string cannot be made from one.
void Settings::declare(std::string_view key, const char* v, std::string_view d) {
    declareValue(key, Value(std::string(v ? v : "")), d);
}

void Settings::declare(std::string_view key, std::int64_t v, std::string_view d, std::int64_t min, std::int64_t max) {
    declareValue(key, Value(v), d, Value(min), Value(max));
}
void Settings::declare(std::string_view key, int v, std::string_view d, int min, int max) {
    declareValue(key, Value(std::int64_t{v}), d, Value(std::int64_t{min}), Value(std::int64_t{max}));
}
void Settings::declare(std::string_view key, double v, std::string_view d, double min, double max) {
    declareValue(key, Value(v), d, Value(min), Value(max));
}

void Settings::declareValue(std::string_view key, Value defaultValue, std::string_view description,
                            std::optional<Value> min, std::optional<Value> max) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry{std::move(defaultValue), std::nullopt, std::nullopt, std::string(description),
                                                 std::move(min), std::move(max)});
        return;
    }
    // The first declaration settles the type. Accepting another would leave stored values of the
    // old type behind, and the getters would fail on them.
    if (it->second.defaultValue.index() != defaultValue.index()) {
        Log::error("setting \"{}\" is already declared as {}; not redeclared as {}", key,
                   typeName(it->second.defaultValue.index()), typeName(defaultValue.index()));
        return;
    }
    // Declaring again with the same type renews the default, description and bounds. A value
    // already loaded or set is kept, so declaring a key late or twice does not lose it.
    it->second.defaultValue = std::move(defaultValue);
    it->second.description = std::string(description);
    it->second.min = std::move(min);
    it->second.max = std::move(max);
}

std::string Settings::outOfRange(const Entry& entry, const Value& value) {
    // At most one of the two calls compares anything; booleans and strings pass both. An empty
    // result means the value fits, otherwise it is the reason to put in a message.
    if (within<std::int64_t>(value, entry.min, entry.max) && within<double>(value, entry.min, entry.max)) return {};
    return fmt::format("{} is outside {} to {}", show(value), entry.min ? show(*entry.min) : "any",
                       entry.max ? show(*entry.max) : "any");
}

const Settings::Value* Settings::find(std::string_view key, size_t index) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Log::error("setting \"{}\" was never declared", key);
        return nullptr;
    }
    // Reading needs the exact type. Unlike writing, it does not widen, so getDouble() on an
    // integer key is an error. The pointer returned leads into the entry, and the getters copy
    // from it at once.
    if (it->second.defaultValue.index() != index) {
        Log::error("setting \"{}\" is {}, not {}", key, typeName(it->second.defaultValue.index()), typeName(index));
        return nullptr;
    }
    return &it->second.effective();
}

bool Settings::getBool(std::string_view key) const {
    const Value* v = find(key, kBool);
    // A failed lookup has been logged by find(), and the caller goes on with false; the other
    // getters fall back to 0, 0.0 and an empty string in the same way.
    return v ? std::get<bool>(*v) : false;
}

std::int64_t Settings::getInt(std::string_view key) const {
    const Value* v = find(key, kInt);
    return v ? std::get<std::int64_t>(*v) : 0;
}

double Settings::getDouble(std::string_view key) const {
    const Value* v = find(key, kDouble);
    return v ? std::get<double>(*v) : 0.0;
}

std::string Settings::getString(std::string_view key) const {
    const Value* v = find(key, kString);
    return v ? std::get<std::string>(*v) : std::string();
}

bool Settings::set(std::string_view key, bool v) { return setValue(key, Value(v)); }
bool Settings::set(std::string_view key, std::int64_t v) { return setValue(key, Value(v)); }
bool Settings::set(std::string_view key, int v) { return setValue(key, Value(std::int64_t{v})); }
bool Settings::set(std::string_view key, double v) { return setValue(key, Value(v)); }
bool Settings::set(std::string_view key, std::string_view v) { return setValue(key, Value(std::string(v))); }
// Here too a literal would otherwise be taken for a bool, and a string setting would refuse it.
bool Settings::set(std::string_view key, const char* v) { return setValue(key, Value(std::string(v ? v : ""))); }

bool Settings::setValue(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Log::error("cannot set \"{}\": no such setting", key);
        return false;
    }
    const size_t wanted = it->second.defaultValue.index();
    // Widening has to come before the range check: the bounds of a double key are doubles, and
    // within() ignores them for an integer. Setting device.toast_seconds to 60 becomes 60.0 and is
    // then refused as above 30.
    if (wanted == kDouble && value.index() == kInt) value = static_cast<double>(std::get<std::int64_t>(value));
    if (value.index() != wanted) {
        Log::error("cannot set \"{}\" to {}: it must be {}", key, show(value), typeName(wanted));
        return false;
    }
    if (std::string why = outOfRange(it->second, value); !why.empty()) {
        Log::error("cannot set \"{}\": {}", key, why);
        return false;
    }
    // Reached only after all checks, so a refused value leaves the earlier override in place.
    it->second.override = std::move(value);
    return true;
}

bool Settings::setFromText(std::string_view key, std::string_view text) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Log::error("cannot set \"{}\": no such setting", key);
        return false;
    }
    // The declared type decides how the text is read, so "1" is a number for an integer key, a
    // string for a string key and an error for a boolean one.
    const size_t wanted = it->second.defaultValue.index();
    const char* end = text.data() + text.size();
    switch (wanted) {
        case kBool:
            if (text == "true") return setValue(key, Value(true));
            if (text == "false") return setValue(key, Value(false));
            break;
        case kInt: {
            std::int64_t v = 0;
            // from_chars stops at the first character it cannot use, so the whole text counts as a
            // number only if ptr reached the end: "60fps" stops at the f and is refused. A number
            // too large for the type is reported through ec.
            auto [ptr, ec] = std::from_chars(text.data(), end, v);
            if (ec == std::errc() && ptr == end && !text.empty()) return setValue(key, Value(v));
            break;
        }
        case kDouble: {
            double v = 0;
            auto [ptr, ec] = std::from_chars(text.data(), end, v);
            if (ec == std::errc() && ptr == end && !text.empty()) return setValue(key, Value(v));
            break;
        }
        default: return setValue(key, Value(std::string(text)));
    }
    Log::error("cannot set \"{}\" to \"{}\": it must be {}", key, text, typeName(wanted));
    return false;
}

bool Settings::loadFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A settings file is optional: a missing file, or a path that runs through something that
        // is not a directory, counts as success and changes nothing.
        if (errno == ENOENT || errno == ENOTDIR) return true;
        Log::error("cannot read settings file {}: {}", name, std::strerror(errno));
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        Log::error("cannot read settings file {}: it is a directory", name);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Log::error("cannot read settings file {}: it is not a regular file", name);
        return false;
    }
    // Non-blocking, so that a pipe put there after the check cannot hang the
    // game on open; the open file is checked again for the same reason.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Log::error("cannot read settings file {}: {}", name, std::strerror(errno));
        return false;
    }
    // Closes the descriptor on each way out below, early returns and exceptions included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asks the open descriptor, not the path, so the answer is about the very file that will be
    // read, even if the path was replaced after stat().
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::error("cannot read settings file {}: it is not a regular file", name);
        return false;
    }
    // Refuses a large file before any of it is read into memory.
    if (std::uintmax_t(info.st_size) > kMaxFileBytes) {
        Log::error("cannot read settings file {}: it is {} bytes, more than the {} a settings file may have", name,
                   std::uintmax_t(info.st_size), kMaxFileBytes);
        return false;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before any data has arrived; that is no failure, so the
        // read is repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Log::error("cannot read settings file {}: {}", name, std::strerror(errno));
            return false;
        }
        if (got == 0) break;
        text.append(buffer, size_t(got));
        // It may have grown since fstat.
        if (text.size() > kMaxFileBytes) {
            Log::error("cannot read settings file {}: it is more than the {} bytes a settings file may have", name,
                       kMaxFileBytes);
            return false;
        }
    }
    return loadString(text, name);
}

bool Settings::loadString(std::string_view text, std::string_view sourceName) {
    // Checked here as well because text can come in without passing through loadFile().
    if (text.size() > kMaxFileBytes) {
        Log::error("settings file {}: it is {} bytes, more than the {} a settings file may have; none of its settings applied",
                   sourceName, text.size(), kMaxFileBytes);
        return false;
    }
    // Must come before the parse: flatten() calls itself once for each table level, and this
    // bounds how deep it can go.
    if (nestingDepth(text, kMaxNesting) > kMaxNesting) {
        Log::error("settings file {}: arrays, tables or dotted keys nest deeper than {} levels; none of its settings applied", sourceName,
                   kMaxNesting);
        return false;
    }
    toml::table document;
    try {
        // Parsed into a local table, so a syntax error leaves the entries untouched. The table
        // also has to live until the loop below is done, since the list points into it.
        document = toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        Log::error("settings file {}: line {}, column {}: {}; none of its settings applied", sourceName, e.source().begin.line,
                   e.source().begin.column, e.description());
        return false;
    }

    // Parsing is done and nothing can fail any more, so the values below
    // apply together with nothing half-applied.
    std::vector<std::pair<std::string, const toml::node*>> values;
    // The callback stops the descent at declared keys. A table given for engine.seed therefore
    // arrives below as one value of the wrong type, not as several unknown keys.
    flatten(document, "", values, [&](const std::string& key) { return entries_.count(key) > 0; });

    // Keys that the text does not mention keep what an earlier load gave them, so several files
    // can be loaded in turn, the later one winning.
    for (const auto& [key, node] : values) {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            Log::warning("settings file {}: unknown setting \"{}\" ignored", sourceName, key);
            continue;
        }
        const size_t wanted = it->second.defaultValue.index();
        // Each value stands alone: one that does not fit is reported and skipped, and the rest
        // still apply. engine.frame_rate = 60.0 is a wrong type, and 5000 is outside 1 to 1000; in
        // both cases the value in force stays.
        if (auto value = convert(*node, wanted)) {
            if (std::string why = outOfRange(it->second, *value); !why.empty())
                Log::warning("settings file {}: setting \"{}\" = {}; keeping {}", sourceName, key, why,
                             show(it->second.effective()));
            else
                it->second.fromFile = std::move(*value);
        } else {
            Log::warning("settings file {}: setting \"{}\" must be {}, not {}; keeping {}", sourceName, key,
                         typeName(wanted), typeName(*node), show(it->second.effective()));
        }
    }
    // True means that the text could be read, even if some of its values were skipped with a
    // warning.
    return true;
}

// Returns copies, so the list stays valid when more settings are declared later.
std::vector<std::string> Settings::keys() const {
    std::vector<std::string> all;
    all.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) all.push_back(key);
    return all;
}

std::string Settings::description(std::string_view key) const {
    auto it = entries_.find(key);
    // An unknown key gives an empty string without an error line, unlike the getters.
    return it == entries_.end() ? std::string() : it->second.description;
}

}  // namespace engine
