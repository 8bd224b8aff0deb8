#include "platform/device/DeviceAnswers.h"

#include <algorithm>

#include "platform/core/World.h"

namespace engine {

double DeviceAnswers::now() const {
    // Inside a frame's beginFrame the clock still reads the last frame's
    // end; the frame being run ends dt later, and that is what its
    // components will read.
    return world_.inFrame() ? world_.unscaledTime() + world_.unscaledDeltaTime() : world_.unscaledTime();
}

void DeviceAnswers::post(double delay, std::function<void()> f) {
    // A call made inside a frame waits for the next one; one made between
    // frames may run at the start of the next.
    const long long frame = world_.inFrame() ? world_.frameCount() + 1 : world_.frameCount();
    pending_.push_back({now() + std::max(0.0, delay), frame, nextOrder_++, std::move(f)});
}

void DeviceAnswers::runDue() {
    const double t = now();
    const long long frame = world_.frameCount();
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame <= frame && it->due <= t + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Pending& p : due) p.run();
}

}  // namespace engine
