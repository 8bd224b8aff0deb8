// The player's moves must come out the same to the last bit, step after
// step: careers replay by them. A course that touches every way a move goes
// (a fall, standing still on the ground, walking, a step up, a walkable ramp,
// a slope too steep that it slides down, a jump under a low roof, a wall, a
// trigger walked into, a box pushed into the capsule while it stands) is
// walked with the collider on throughout and switched off between moves, and
// each step's pose, speed, flags, events and what a ray between steps sees
// are traced and compared with the trace the controller gave when it was
// known good.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "support/BitTrace.h"

using namespace engine;

namespace {

using Trace = testsupport::BitTrace;
using testsupport::hexFloats;

// Follows a fixed script of moves, one a physics step, the way the player
// body does: gravity while airborne, a constant small push down while grounded.
class Runner : public Component {
    ENGINE_COMPONENT(Runner, Component)
public:
    bool switchOff = false;
    Trace* trace = nullptr;
    int step = 0;
    float fall = 0;
    void onPhysicsStep() override {
        auto* cc = getComponent<CharacterController>();
        if (switchOff) cc->setEnabled(true);
        const float dt = float(world().deltaTime());
        Vector3 walk(0);
        bool jump = false;
        if (step < 60) {
        } else if (step < 160) {
            walk = {3, 0, 0};  // over the step onto the ramp and up it
        } else if (step < 200) {
        } else if (step < 260) {
            walk = {0, 0, 4};  // off the ramp's side, onto the steep wedge
        } else if (step < 300) {
        } else if (step < 360) {
            walk = {-3, 0, 3};  // into the wall at an angle, along it
            jump = step == 330;  // under the roof
        } else if (step < 420) {
            walk = {0, 0, -2};  // through the trigger
        } else {
            // Stands while the box is pushed into it.
        }
        if (cc->isGrounded())
            fall = jump ? 6.0f : (step % 50 == 0 ? 0.0f : (fall < 0 ? fall : -0.5f));
        else
            fall -= 20 * dt;
        int flags = cc->Move(walk * dt + Vector3(0, fall * dt, 0));
        trace->add(uint32_t(step));
        trace->add(transform().position());
        trace->add(cc->velocity());
        trace->add(uint32_t(flags) | (cc->isGrounded() ? 0x100u : 0u));
        if (switchOff) cc->setEnabled(false);
        ++step;
    }
    void onTriggerEnter(Collider& other) override { trace->add("trigger " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override { trace->add("contact " + c.gameObject->name()); }
};

}  // namespace

ENGINE_CLASS_TABLE(Runner, (void)b)

namespace {

uint64_t walkCourse(bool switchOff, Vector3& finalPosition) {
    World world;
    HeadlessDriver driver{world};
    Trace trace;
    auto box = [&](const std::string& name, Vector3 pos, Vector3 size, Vector3 euler = Vector3(0)) -> GameObject& {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(pos);
        o.transform().setEulerAngles(euler);
        o.addComponent<BoxCollider>()->size = size;
        return o;
    };
    box("ground", {0, -0.5f, 0}, {100, 1, 100});
    box("step", {2.5f, 0.1f, 0}, {1, 0.2f, 4});
    box("ramp", {6, 0.2f, 0}, {4, 0.4f, 4}, {0, 0, 20});
    box("wedge", {6, 0.5f, 5}, {4, 0.2f, 3}, {60, 0, 0});
    box("wall", {2, 1.5f, 9}, {0.5f, 3, 8});
    box("roof", {3, 2.6f, 8}, {4, 0.2f, 4});
    GameObject& zone = box("zone", {3, 1, 6}, {2, 2, 1});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    GameObject& pusher = box("pusher", {20, 1, 0}, {1, 1, 1});

    GameObject& p = world.createObject("Player");
    p.transform().setPosition({0, 2, 0});
    p.addComponent<CharacterController>();
    auto* r = p.addComponent<Runner>();
    r->switchOff = switchOff;
    r->trace = &trace;

    for (int frame = 0; frame < 600; ++frame) {
        if (r->step >= 440 && r->step < 500) {
            // Slides in at the capsule's side, a little each frame.
            Vector3 at = p.transform().position();
            pusher.transform().setPosition({at.x + 1.2f - 0.01f * float(r->step - 440), at.y, at.z});
        }
        driver.advanceFrames(1);
        RaycastHit hit;
        const Vector3 at = p.transform().position();
        bool seen = Physics::raycast(at + Vector3(-3, 0, 0.1f), {1, 0, 0}, 6, hit);
        trace.add(seen ? hit.gameObject->name() : std::string("nothing"));
        if (seen) trace.add(hit.point);
    }
    finalPosition = p.transform().position();
    return trace.hash;
}

TEST(CharacterControllerTrace, MovesMatchTheKnownGoodTraceBitForBit) {
    struct Case {
        bool switchOff;
        uint64_t hash;
        const char* finalPosition;
    };
    const Case cases[] = {
        {false, 14982175055349360957ull, "{-0x1.5b1a9p+2, 0x1.051ebap+0, 0x1.5367f4p+1}"},
        {true, 7290197814899786793ull, "{-0x1.5b1a9p+2, 0x1.051ebap+0, 0x1.5367f4p+1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchOff ? "collider off between moves" : "collider always on");
        Vector3 at(0);
        uint64_t hash = walkCourse(c.switchOff, at);
        EXPECT_EQ(hexFloats(at), c.finalPosition);
        EXPECT_EQ(hash, c.hash);
    }
}

}  // namespace
