#pragma once
// A world with an event system, and a way to set a network's knobs for one
// test: the settings are process-wide, so each key goes back as it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace adtest {

class AdWorld : public ::testing::Test {
protected:
    engine::World world;
    engine::HeadlessDriver driver{world};
    engine::EventSystem& events = *world.createObject("EventSystem").addComponent<engine::EventSystem>();
    std::vector<std::string> journal;

    AdWorld() { world.keepAcrossLoads(events.gameObject()); }

    ~AdWorld() override {
        engine::Settings& s = engine::Settings::current();
        for (auto& [key, text] : saved_) s.setFromText(key, text);
    }

    // Text as the command line gives it ("0.5", "watch").
    void knob(const std::string& key, const std::string& text) {
        engine::Settings& s = engine::Settings::current();
        if (!savedKey(key)) saved_.emplace_back(key, current(s, key));
        ASSERT_TRUE(s.setFromText(key, text)) << key;
    }

    std::function<void()> note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    // A press on the page's close button, through the event system.
    void pressClose(engine::GameObject* page) {
        ASSERT_NE(page, nullptr) << "no ad on screen";
        engine::Transform* close = page->transform().find("CloseButton");
        ASSERT_NE(close, nullptr);
        events.click(engine::RectTransform::of(close->gameObject()).screenCenter());
    }

private:
    bool savedKey(const std::string& key) const {
        for (auto& s : saved_)
            if (s.first == key) return true;
        return false;
    }
    static std::string current(const engine::Settings& s, const std::string& key) {
        // By the key's name, as each getter logs on a type mismatch.
        if (key.ends_with("_rate") || key.ends_with("_seconds") || key.ends_with("_chance"))
            return std::to_string(s.getDouble(key));
        if (key.ends_with(".seed")) return std::to_string(s.getInt(key));
        if (key.ends_with(".supported")) return s.getBool(key) ? "true" : "false";
        return s.getString(key);
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

}  // namespace adtest
