#pragma once
// An upright capsule moved by explicit calls: Move() sweeps it through the
// solid colliders and slides along what it meets, climbs steps up to
// `stepOffset` and walkable slopes up to `slopeLimit`. It is a collider too
// (rays hit it), but nothing pushes it: only Move() changes where it is.
// Move() works whether or not the controller is enabled; disabling it only
// takes its capsule out of the world between moves.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
    ENGINE_COMPONENT(CharacterController, Collider)
public:
    float height = 2;       // end to end, caps included
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45;  // degrees: steeper surfaces are walls
    float skinWidth = 0.02f;

    // Moves by `motion` (world units) with collide-and-slide; returns which
    // sides touched something. A non-finite motion moves nothing.
    int Move(const Vector3& motion);
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // Of the last move: distance over the frame (or step) time it happened in.
    Vector3 velocity() const { return velocity_; }

    std::unique_ptr<btCollisionShape> makeShape(const Vector3& scale) const override;
    // A walker, not ground.
    void addNavShape(NavGeometry&) const override {}
    ShapeKey shapeKey() const override;
    bool standsAlone() const override { return true; }
    bool isCharacterController() const override { return true; }

    // The last sweep and what it met; see Move(). Public for the sweep's
    // callback only.
    struct SweepMemo {
        struct Hit {
            bool hit = false;
            float fraction = 1;
            Vector3 normal{0};
            Vector3 point{0};
            Collider* collider = nullptr;
        };
        // A body the broad phase offered the sweep, as it was then.
        struct Met {
            uint64_t serial = 0;
            std::array<uint32_t, 15> pose{};  // basis rows and origin, bit for bit
            int layer = 0;
            bool operator==(const Met&) const = default;
        };
        bool valid = false;
        const void* world = nullptr;
        uint32_t mask = 0;
        uint32_t shape[2] = {0, 0};
        Vector3 from{0}, to{0};
        Hit hit;
        std::vector<Met> met;
    };

private:
    bool grounded_ = false;
    int flags_ = CollidedNone;
    Vector3 velocity_{0};
    std::vector<Handle> touching_;  // colliders met by the last move
    // A controller standing still sweeps the same path step after step
    // against the same ground: the memo spares it doing so in full.
    SweepMemo memo_;
};

}  // namespace engine
