#pragma once
// What a UI ray hit, as the names of the elements front to back: the form
// in which a test states the expected hit order.

#include <string>
#include <vector>

#include "platform/ui/PointerEvents.h"

namespace testsupport {

using Names = std::vector<std::string>;

inline Names names(const std::vector<engine::RaycastResult>& hits) {
    Names out;
    for (const engine::RaycastResult& h : hits) out.push_back(h.name);
    return out;
}

}  // namespace testsupport
