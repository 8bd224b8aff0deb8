/*
 * Turns arbitrary bytes into text that stays on one line, escaping inner quotes so they cannot end
 * a quoted string early.
 */
#include "app/Escape.h"

#include <fmt/format.h>

namespace app {

std::string escapeBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Unsigned, so bytes from 0x80 up fail the control test and UTF-8 text passes through
    // unchanged.
    for (unsigned char c : bytes) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7f) out += fmt::format("\\x{:02x}", c);
                else out += static_cast<char>(c);
        }
    }
    return out;
}

std::string quoted(std::string_view bytes) { return "\"" + escapeBytes(bytes) + "\""; }

}  // namespace app
