#pragma once
// The ad hub with a small canvas of pop-ups, wired the way a scene wires
// them: each test adds the pages it needs, then wakes the canvas, which is
// when the pages register and hide themselves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Activity.h"
#include "platform/device/CompanionActivity.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/RewardCallbacksHandler.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

namespace popuptest {

class PopupsFixture : public testsupport::GameFixture {
protected:
    engine::GameObject& hubObject = world.createObject("AdManager");
    engine::GameObject& canvas = world.createObject("PopupCanvas", &hubObject);
    AdManager* hub = nullptr;
    engine::ScriptedInput& input = world.service<engine::InputSystem>().script();
    engine::CompanionActivity& activity = world.service<engine::CompanionActivity>();
    engine::UrlOpener& opener = world.service<engine::UrlOpener>();
    engine::NetworkReachability& network = world.service<engine::NetworkReachability>();

    PopupsFixture() {
        world.keepAcrossLoads(hubObject);
        // Pages are wired before they wake, as a scene's are.
        canvas.setActive(false);
        hub = hubObject.addComponent<AdManager>();
        // Most tests start past boot: the menu is not opened under them.
        hub->IsMenuLoaded = true;
        hubObject.addComponent<RewardCallbacksHandler>();
        network.setOverride(true);
    }

    engine::GameObject& child(engine::GameObject& parent, const std::string& name) {
        return world.createObject(name, &parent);
    }
    engine::GameObject& button(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& b = child(parent, name);
        b.addComponent<engine::Button>();
        return b;
    }
    engine::Text* text(engine::GameObject& parent, const std::string& name, const std::string& value = "") {
        auto* t = child(parent, name).addComponent<engine::Text>();
        t->text = value;
        return t;
    }
    template <class Page>
    Page* page(const std::string& name) {
        return child(canvas, name).addComponent<Page>();
    }

    // The canvas wakes and one frame runs: every page is registered and hidden.
    void wake() {
        canvas.setActive(true);
        driver.advanceFrames(1);
    }

    static bool interactable(engine::GameObject& object) {
        auto* b = object.getComponent<engine::Button>();
        return b && b->interactable;
    }
    // The one entry showing, -1 for none; two at once fails the test.
    static int shownIndex(const std::vector<engine::Ref<engine::GameObject>>& entries) {
        int shown = -1;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& call : activity.calls())
            if (call.method == "ShowToastMessage") out.push_back(call.args.at(0));
        return out;
    }
    static int cash() { return Upgradepage::CheckCash(); }
};

}  // namespace popuptest
