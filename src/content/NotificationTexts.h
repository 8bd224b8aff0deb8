#pragma once
// What the call-back notifications say, in the order they go out (the first
// after three hours, the next a day later …).

#include <string>
#include <vector>

namespace content {

const std::vector<std::string>& notificationTexts();

}  // namespace content
