/*
 * Hands the navigation geometry one box, posed and scaled by its object, or none when the result
 * is not finite.
 */
#include "platform/nav/NavSurface.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {

ENGINE_CLASS_TABLE(NavSurface, b.field("center", &NavSurface::center)
                                   .field("size", &NavSurface::size)
                                   .field("walkable", &NavSurface::walkable))

void NavSurface::collectNavGeometry(NavGeometry& out) const {
    const Transform& t = transform();
    // The absolute value keeps half extents positive under a mirrored scale: size 4 at scale -1
    // gives 2, not -2.
    const Vector3 half = glm::abs(size * t.lossyScale()) * 0.5f;
    const Vector3 centre = t.transformPoint(center);
    if (!math::isFinite(half) || !math::isFinite(centre)) {
        Log::warning("navigation surface on \"{}\" has no finite size or place; left out of the mesh",
                     gameObject().name());
        return;
    }
    out.addBox(centre, half, t.rotation(), walkable);
}

}  // namespace engine
