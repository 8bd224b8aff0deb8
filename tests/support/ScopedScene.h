#pragma once
// Registers a fixture scene under a real scene name for one test and puts
// back whatever was registered under that name before, so content scenes
// registered by other tests of the same binary survive.

#include <optional>
#include <string>

#include "platform/core/SceneManager.h"

namespace testsupport {

class ScopedScene {
public:
    ScopedScene(std::string name, engine::SceneBuilder builder) : name_(std::move(name)) {
        if (const engine::SceneInfo* before = engine::SceneManager::findScene(name_)) previous_ = *before;
        engine::SceneManager::registerScene(name_, -1, std::move(builder));
    }
    ~ScopedScene() {
        if (previous_) engine::SceneManager::registerScene(previous_->name, previous_->buildIndex, previous_->builder);
        else engine::SceneManager::registerScene(name_, -1, [](engine::World&) {});
    }
    ScopedScene(const ScopedScene&) = delete;
    ScopedScene& operator=(const ScopedScene&) = delete;

private:
    std::string name_;
    std::optional<engine::SceneInfo> previous_;
};

}  // namespace testsupport
