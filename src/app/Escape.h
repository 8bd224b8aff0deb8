#pragma once
// Keys and strings of the save are arbitrary bytes; printed, they must not
// be able to fake a line or a quote.

#include <string>
#include <string_view>

namespace app {

// `\` `"` and control bytes escaped; printable text as it is.
std::string escapeBytes(std::string_view bytes);
std::string quoted(std::string_view bytes);

}  // namespace app
