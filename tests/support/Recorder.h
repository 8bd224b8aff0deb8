#pragma once
// A component that writes every callback it gets into a shared journal, so a
// test can assert the order the engine calls things in.

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace testsupport {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder, engine::Component)
public:
    // Copies made from a template journal into `shared` (the pointer is not a field).
    static inline Journal* shared = nullptr;
    Journal* journal = nullptr;
    std::string label;
    int frames = 0;
    int physicsSteps = 0;
    int lateFrames = 0;
    int pings = 0;
    double lastNumber = 0;
    std::string lastText;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> peer;
    std::vector<engine::Ref<engine::GameObject>> targets;
    float speed = 1.5f;

    void note(const std::string& what) {
        if (Journal* j = journal ? journal : shared) j->push_back(label + "." + what);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onFirstRun() override { note("first"); }
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++physicsSteps; }
    void onLateFrame() override { ++lateFrames; }
    void onDestroy() override { note("destroy"); }

    void Ping() {
        ++pings;
        note("Ping");
    }
    void Number(float v) { lastNumber = v; }
    void Text(std::string s) { lastText = s; }
};

inline Recorder* addRecorder(engine::GameObject& o, Journal& j, std::string label) {
    // Configured before it is attached, so that its creation is journaled.
    auto r = std::make_unique<Recorder>();
    r->journal = &j;
    r->label = std::move(label);
    return static_cast<Recorder*>(o.addComponent(std::move(r)));
}

}  // namespace testsupport
