#pragma once
// What the three simulated networks share: a queue that hands their events
// to the frame loop (always in a later frame than the call that caused
// them, never inside it), the full-screen ad page on a canvas kept across
// scene loads, and the modelled viewer who closes it.
//
// The clock is the unscaled one: an ad shown on a paused game (time scale 0)
// still loads, counts down and closes, as on a device.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/device/AdModel.h"
#include "platform/device/DeviceAnswers.h"

namespace engine {

class World;
class GameObject;
class Text;

class AdNetwork : public Subsystem {
public:
    AdNetwork(World& world, std::string prefix, std::string displayName);
    ~AdNetwork() override;

    AdNetworkModel model() const { return AdNetworkModel::fromSettings(prefix_); }
    const std::string& displayName() const { return displayName_; }
    // An ad of this network is on screen.
    bool showing() const { return screen_ != nullptr; }
    // The page on screen, null when none (for tests and the driver).
    GameObject* page() const;

    void beginFrame() override;

protected:
    // `f` runs on the frame loop, `delay` unscaled seconds from now, never
    // inside this call.
    void post(double delay, std::function<void()> f);
    // Draws whether a load fills, from this network's generator.
    bool fills();
    double roll() { return dice_.roll(model().seed); }

    struct ShowCalls {
        std::function<void()> videoEnded;            // the countdown reached zero
        std::function<void(bool complete)> closed;   // complete: watched to the end / shown its full time
        std::function<void()> clicked;               // the ad itself was pressed
    };
    // Puts a page up. `video` shows a countdown of the model's video length.
    // False (and nothing shown) while another ad of this network is up.
    bool openPage(bool video, ShowCalls calls);

    World& world_;

private:
    struct Screen {
        bool video;
        double openedAt;
        double length;
        double viewerClosesAt;  // negative: the viewer leaves it to the close button
        bool ended = false;
        Ref<GameObject> page;
        Ref<Text> countdown;
        ShowCalls calls;
    };

    double now() const;
    void close();
    GameObject& canvas();

    std::string prefix_;
    std::string displayName_;
    AdDice dice_;
    DeviceAnswers answers_;
    std::unique_ptr<Screen> screen_;
};

}  // namespace engine
