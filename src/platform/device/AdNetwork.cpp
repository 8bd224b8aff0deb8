/*
 * Runs the on-screen life of a simulated ad. openPage decides in advance when the modelled viewer
 * will close the ad, builds the page and stores both in screen_; beginFrame then delivers due
 * answers, updates the countdown, marks the ad as ended and closes it when that time comes. The
 * close button and the loss of the page lead to the same close(), which reports whether the ad had
 * ended. A non-null screen_ is what marks an ad as showing, and it blocks a second one.
 */
#include "platform/device/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

constexpr const char* kCanvasName = "AdCanvas";
// Over every page of the game, pop-ups included.
constexpr int kCanvasOrder = 30000;
// A watched video's close button is pressed this long after its end.
constexpr double kCloseAfterEnd = 0.5;
// When the skip button shows on a video.
constexpr double kSkipAfter = 1.0;

GameObject& child(World& world, GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offset,
                  Vector2 size) {
    GameObject& o = world.createObject(name, &parent);
    RectTransform& rt = RectTransform::of(o);
    rt.setAnchors(anchorMin, anchorMax);
    rt.sizeDelta = size;
    rt.setAnchoredPosition(offset);
    return o;
}

// The text is no raycast target, so a press on the close button's X reaches the button and not its
// label.
Text& label(World& world, GameObject& parent, const char* name, std::string text, Vector2 offset, int fontSize) {
    GameObject& o = child(world, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, {900, 80});
    auto* t = o.addComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->raycastTarget = false;
    return *t;
}

}  // namespace

AdNetwork::AdNetwork(World& world, std::string prefix, std::string displayName)
    : world_(world), prefix_(std::move(prefix)), displayName_(std::move(displayName)), answers_(world) {}

AdNetwork::~AdNetwork() = default;

double AdNetwork::now() const { return answers_.now(); }

void AdNetwork::post(double delay, std::function<void()> f) { answers_.post(delay, std::move(f)); }

// Uses up one draw per call. At a fill rate of 0.9 a draw of 0.42 fills and one of 0.95 does not.
bool AdNetwork::fills() {
    const AdNetworkModel m = model();
    return roll() < m.fillRate;
}

// Due answers run first because one of them may open a page, which the rest of this method then
// handles in the same frame.
void AdNetwork::beginFrame() {
    answers_.runDue();
    const double t = now();
    if (!screen_) return;
    Screen& s = *screen_;
    if (!s.page) {
        // Someone took the canvas down (a scene reset): the ad is gone, as
        // if its viewer had closed it.
        close();
        return;
    }
    const double elapsed = t - s.openedAt;
    if (s.video) {
        const double left = std::max(0.0, s.length - elapsed);
        // Rounds up, so 14.2 seconds left shows 15 and 0 appears only at the end. The tiny
        // subtraction keeps a rounding error such as 3.0000000001 from showing as 4.
        if (s.countdown) s.countdown->text = fmt::format("{}", static_cast<int>(std::ceil(left - 1e-9)));
        if (!s.ended && left <= 0) {
            // Set before the callback, so videoEnded runs once per ad and a close made during it
            // already counts as complete.
            s.ended = true;
            if (s.calls.videoEnded) s.calls.videoEnded();
        }
    } else if (!s.ended && elapsed >= s.length - 1e-9) {
        s.ended = true;
    }
    // screen_ is tested first because videoEnded may have led to a close, and `s` refers into the
    // object that close frees. This step follows the marking of `ended`, so an interstitial that
    // closes at its full time can report itself complete.
    if (screen_ && s.viewerClosesAt >= 0 && t >= s.viewerClosesAt - 1e-9) close();
}

// Looks the canvas up by name on each call, so networks in the same world share one and a canvas
// lost to a reset is built again.
GameObject& AdNetwork::canvas() {
    for (GameObject* r : world_.roots())
        if (r->name() == kCanvasName && r->getComponent<Canvas>()) return *r;
    GameObject& o = world_.createObject(kCanvasName);
    o.addComponent<Canvas>()->sortingOrder = kCanvasOrder;
    o.addComponent<GraphicRaycaster>();
    o.addComponent<CanvasScaler>();
    world_.keepAcrossLoads(o);
    return o;
}

GameObject* AdNetwork::page() const { return screen_ ? screen_->page.get() : nullptr; }

bool AdNetwork::openPage(bool video, ShowCalls calls) {
    if (screen_) {
        Log::warning("{}: an ad is already on screen; the show is ignored", displayName_);
        return false;
    }
    // Read once per show: a setting changed while the ad is up does not alter its length or
    // closing time.
    const AdNetworkModel m = model();
    auto s = std::make_unique<Screen>();
    s->video = video;
    s->openedAt = now();
    s->length = video ? m.videoSeconds : m.interstitialSeconds;
    s->calls = std::move(calls);

    AdViewer act = m.viewer;
    double earlyAt = 0;
    if (act == AdViewer::random || act == AdViewer::closeEarly) {
        // Both draws are made whatever the choice, so a run's later draws do
        // not depend on which way this one went.
        const double choice = roll();
        // Falls in 0.2 to 0.8 of the length: a roll of 0.5 gives 0.5, which closes a 15 second
        // video after 7.5 seconds.
        earlyAt = 0.2 + 0.6 * roll();
        // With chances 0.8 and 0.1, a choice of 0.5 watches, 0.85 closes early and 0.95 skips.
        if (act == AdViewer::random)
            act = choice < m.watchChance                        ? AdViewer::watch
                  : choice < m.watchChance + m.closeEarlyChance ? AdViewer::closeEarly
                                                                : AdViewer::skip;
    }
    if (!video && act != AdViewer::player) act = AdViewer::watch;  // nothing to skip on a still ad
    switch (act) {
        case AdViewer::watch: s->viewerClosesAt = s->openedAt + s->length + (video ? kCloseAfterEnd : 0); break;
        case AdViewer::closeEarly: s->viewerClosesAt = s->openedAt + s->length * earlyAt; break;
        // Half the length caps the wait, so a 0.5 second video is skipped at 0.25 seconds, before
        // it ends.
        case AdViewer::skip: s->viewerClosesAt = s->openedAt + std::min(kSkipAfter, s->length * 0.5); break;
        default: s->viewerClosesAt = -1; break;
    }

    GameObject& page = child(world_, canvas(), "AdPage", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Opaque: nothing under the ad takes a press. Dark, so its white texts read.
    page.addComponent<Image>()->colour = {0.08f, 0.08f, 0.1f, 1};
    GameObject& body = child(world_, page, "AdBody", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {800, 360});
    body.addComponent<Image>()->colour = {0.25f, 0.3f, 0.4f, 1};
    // The listener looks at screen_ when pressed, because `s` is moved away at the end of this
    // method.
    body.addComponent<Button>()->onClick.addListener([this] {
        if (screen_ && screen_->calls.clicked) screen_->calls.clicked();
    });
    label(world_, page, "Title", "Advertisement", {0, 280}, 40);
    label(world_, page, "Network", displayName_, {0, 210}, 28);
    if (video) s->countdown = &label(world_, page, "Countdown", fmt::format("{}", static_cast<int>(std::ceil(s->length))), {0, -260}, 32);
    GameObject& closeButton = child(world_, page, "CloseButton", {1, 1}, {1, 1}, {-60, -60}, {80, 80});
    closeButton.addComponent<Image>()->colour = {0.4f, 0.4f, 0.45f, 1};
    closeButton.addComponent<Button>()->onClick.addListener([this] {
        if (screen_) close();
    });
    label(world_, closeButton, "Label", "X", {0, 0}, 32);
    s->page = &page;
    screen_ = std::move(s);
    return true;
}

// Emptying screen_ first means showing() is already false when `closed` runs, so that callback can
// open the next ad. The local `s` keeps the callback itself alive during the call.
void AdNetwork::close() {
    std::unique_ptr<Screen> s = std::move(screen_);
    if (s->page) world_.destroy(*s->page);
    if (s->calls.closed) s->calls.closed(s->ended);
}

}  // namespace engine
