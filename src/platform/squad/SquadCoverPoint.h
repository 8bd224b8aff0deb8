#pragma once
// A place a soldier can hide, put in the level by its maker.
//
// Cover points are placed in the content rather than derived from the
// navigation mesh and the solid colliders: a level maker knows which crate
// or wall edge is worth crouching behind, placed points cost nothing to find
// at run time, and the same layout always gives the same fights. What a
// placed point does not get on trust is that it hides: the cover finder
// casts a real sight ray from the enemy to the point every time it weighs
// one, so a point left in the open, or behind a wall that was since moved,
// is simply never chosen.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class World;

class SquadCoverPoint : public Component {
    ENGINE_COMPONENT(SquadCoverPoint, Component)
public:
    // How high above the point a hidden soldier's head may be: a low wall
    // hides a crouching soldier only.
    float height = 1.0f;

    Vector3 position() const;
    // The point the enemy must not see.
    Vector3 hiddenPoint() const;
    // Taken by a soldier heading for it or sitting in it; a second soldier
    // looks elsewhere.
    bool isTaken() const;

    // The points of every world alive, in placing order (tests run several
    // worlds at once; the finder keeps to its own).
    static const std::vector<Ref<SquadCoverPoint>>& all();

    void onCreate() override;
    void onDestroy() override;

private:
    friend class SquadCoverFinder;
    // A handle, so a taker that is destroyed frees the point by itself.
    Ref<Component> takenBy_;
};

}  // namespace engine
