#pragma once
// Scenes registered by name and build index, each with a builder that makes
// its objects. A load switches scenes at the end of the frame; an
// asynchronous load reports progress over a few frames first.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class World;
class Component;

using SceneBuilder = std::function<void(World&)>;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    SceneBuilder builder;
};

class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Process-wide registry, filled by content before any world loads.
    static void registerScene(std::string name, int buildIndex, SceneBuilder builder);
    static const SceneInfo* findScene(std::string_view name);
    static const SceneInfo* findScene(int buildIndex);
    static void clearRegistry();

    // False (and an error line) when no such scene is registered.
    bool load(std::string_view name);
    bool load(int buildIndex);
    std::shared_ptr<const AsyncLoad> loadAsync(std::string_view name);
    std::shared_ptr<const AsyncLoad> loadAsync(int buildIndex);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    bool loadPending() const { return pending_ != nullptr; }

    // Called after a new scene's objects were created and enabled, before
    // any of them first runs. A handler tied to a component ends with it.
    int onSceneLoaded(std::function<void(const std::string& name, int buildIndex)> handler, Component* owner = nullptr);
    void removeSceneLoaded(int id);

    // The world's end of frame.
    void endOfFrame();

private:
    std::shared_ptr<AsyncLoad> request(const SceneInfo* scene, bool async);
    void switchTo(const SceneInfo& scene);

    struct Handler {
        int id;
        std::function<void(const std::string&, int)> fn;
        Handle owner;
        bool owned;
    };

    World& world_;
    std::string activeName_;
    int activeIndex_ = -1;
    const SceneInfo* pending_ = nullptr;
    bool pendingAsync_ = false;
    std::shared_ptr<AsyncLoad> pendingOp_;
    std::vector<Handler> handlers_;
    int nextHandler_ = 1;
    SceneId nextScene_ = 2;
};

}  // namespace engine
