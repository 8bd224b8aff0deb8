#pragma once
// An upright capsule moved by explicit calls: Move() sweeps it through the
// solid colliders and slides along what it meets, climbs steps up to
// `stepOffset` and walkable slopes up to `slopeLimit`. It is a collider too
// (rays hit it), but nothing pushes it: only Move() changes where it is.
// Move() works whether or not the controller is enabled; disabling it only
// takes its capsule out of the world between moves.

#include <array>
#include <bit>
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

    // The last query of a kind and what the broad phase offered it; see
    // Move(). Public for the queries' callbacks only.
    struct Memo {
        struct Hit {
            bool hit = false;
            float fraction = 1;
            Vector3 normal{0};
            Vector3 point{0};
            Collider* collider = nullptr;
        };
        // A body the broad phase offered, as it was then.
        struct Met {
            uint64_t serial = 0;
            std::array<uint32_t, 15> pose{};  // basis rows and origin, bit for bit
            int layer = 0;
            bool operator==(const Met&) const = default;
        };
        bool valid = false;
        const void* world = nullptr;
        uint32_t mask = 0;
        std::array<uint32_t, 2> shape{};
        std::array<uint32_t, 6> path{};  // from and to, bit for bit
        std::vector<Met> met;
        Hit hit;                          // a sweep's
        Vector3 push{0};                  // an overlap probe's
        std::vector<Collider*> triggers;  // an overlap probe's

        bool holdsFor(const void* w, uint32_t m, const std::array<uint32_t, 2>& s, const Vector3& from,
                      const Vector3& to) const {
            return valid && world == w && mask == m && shape == s && path == pathOf(from, to);
        }
        void keep(const void* w, uint32_t m, const std::array<uint32_t, 2>& s, const Vector3& from, const Vector3& to) {
            valid = true;
            world = w;
            mask = m;
            shape = s;
            path = pathOf(from, to);
        }
        static std::array<uint32_t, 6> pathOf(const Vector3& a, const Vector3& b) {
            return {std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(a.z),
                    std::bit_cast<uint32_t>(b.x), std::bit_cast<uint32_t>(b.y), std::bit_cast<uint32_t>(b.z)};
        }
    };

private:
    bool grounded_ = false;
    int flags_ = CollidedNone;
    Vector3 velocity_{0};
    std::vector<Handle> touching_;  // colliders met by the last move
    // A controller standing still probes the same place and sweeps the same
    // path step after step, against the same ground: the memos spare it
    // doing so in full.
    Memo sweepMemo_, probeMemo_;
};

}  // namespace engine
