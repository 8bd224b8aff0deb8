#pragma once
// A short message over everything else on the screen, gone after a moment:
// "video not ready", "100 coins added successfully". One shows at a time; a
// new one replaces the one showing. It lives on a canvas of its own that
// outlasts every scene load, and it keeps its time on the unscaled clock,
// since the device shows it while the game is paused too.

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"

namespace engine {

class World;
class GameObject;
class Text;

class Toast : public Subsystem {
public:
    // Drawn over every canvas of the game.
    static constexpr int kSortingOrder = 30000;
    static constexpr const char* kCanvasName = "ToastCanvas";
    static constexpr const char* kTextName = "ToastText";

    explicit Toast(World& world);

    // For the time the setting "device.toast_seconds" gives.
    void show(std::string_view message);
    // For `seconds` of unscaled time; a length that is not a positive,
    // finite number takes the setting's.
    void show(std::string_view message, double seconds);

    bool showing() const { return showing_; }
    // The message showing, "" when none.
    const std::string& text() const;
    // Unscaled seconds left, 0 when none shows.
    double remaining() const;

    void endFrame() override;

private:
    Text& label();
    void hide();

    World& world_;
    Ref<GameObject> canvas_;
    Ref<Text> label_;
    std::string text_;
    double hideAt_ = 0;
    bool showing_ = false;
};

}  // namespace engine
