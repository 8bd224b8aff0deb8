/*
 * Projects points between world, viewport and screen, decides by layer and distance what is drawn,
 * and keeps the list of enabled cameras. The transform, the field of view and the aspect feed
 * worldToViewportPoint and its inverse, viewportPointToRay; the screen versions only add a scaling
 * by the size in Screen. onEnable and onDisable maintain one list for the whole process, and main
 * and allCameras filter it down to the current world.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace engine {

// The table binds aspect_ itself, so a value written through it does not pass setAspect's check;
// aspect() tests it again on reading.
ENGINE_CLASS_TABLE(Camera,
                   b.field("fieldOfView", &Camera::fieldOfView)
                       .field("nearClipPlane", &Camera::nearClipPlane)
                       .field("farClipPlane", &Camera::farClipPlane)
                       .field("cullingMask", &Camera::cullingMask)
                       .field("depth", &Camera::depth)
                       .field("backgroundColor", &Camera::backgroundColor)
                       .field("layerCullDistances", &Camera::layerCullDistances)
                       .field("aspect", &Camera::aspect_)
                       .op("resetAspect", &Camera::resetAspect))

namespace {
// Shared by all worlds, hence the world test in the readers. It holds Refs so that an entry whose
// camera is gone tests as null.
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> list;
    return list;
}
}  // namespace

float Camera::aspect() const {
    if (aspect_ > 0 && std::isfinite(aspect_)) return aspect_;
    // 1280 x 720 gives about 1.78; a screen without height gives 1 instead of a division by zero.
    return Screen::height > 0 ? float(Screen::width) / float(Screen::height) : 1.0f;
}

void Camera::setAspect(float aspect) {
    // Written as !(aspect > 0) so that NaN, which fails every comparison, is refused too.
    if (!(aspect > 0) || !std::isfinite(aspect)) {
        Log::warning("Camera on \"{}\": aspect {} refused; it must be positive", gameObject().name(), aspect);
        return;
    }
    aspect_ = aspect;
}

bool Camera::drawsLayer(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return false;
    // The range check keeps the shift below the width of the mask. A mask of 5 (binary 101) draws
    // layers 0 and 2.
    return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    // With the far plane at 1000, a layer distance of 50 gives 50, while 0, NaN or 1500 gives
    // 1000.
    float d = layerCullDistances[static_cast<size_t>(layer)];
    // Nothing is drawn past the far plane, whatever a layer asks for.
    return d > 0 && std::isfinite(d) ? std::min(d, farClipPlane) : farClipPlane;
}

bool Camera::isVisible(int layer, float distance) const {
    return drawsLayer(layer) && distance <= cullDistance(layer);
}

float Camera::tanHalfFov() const {
    // A zoom formula that overshoots must not turn the projection inside out.
    float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 0.01f, 179.0f) : 60.0f;
    return std::tan(glm::radians(fov) * 0.5f);
}

Vector3 Camera::screenToViewportPoint(const Vector3& s) const {
    // A size of 0 counts as 1 here, so the division stays finite.
    return {s.x / float(std::max(1, Screen::width)), s.y / float(std::max(1, Screen::height)), s.z};
}

Vector3 Camera::viewportToScreenPoint(const Vector3& v) const {
    return {v.x * float(Screen::width), v.y * float(Screen::height), v.z};
}

Vector3 Camera::worldToViewportPoint(const Vector3& p) const {
    // The inverse rotation turns the offset into camera axes: x right, y up, z forward. The
    // object's scale plays no part.
    Vector3 local = glm::inverse(transform().rotation()) * (p - transform().position());
    float t = tanHalfFov();
    float z = local.z;
    // Points on the camera plane have no projection; put them far off screen instead of dividing by zero.
    float safeZ = std::fabs(z) > math::kEpsilon ? z : (z < 0 ? -math::kEpsilon : math::kEpsilon);
    // At 60 degrees and z = 10 half the view is about 5.77 high, so local.y = 5.77 lands on 1, the
    // top edge. The true z is returned: behind the camera it is negative and x and y come out
    // mirrored, so check z before using them.
    return {0.5f + 0.5f * local.x / (safeZ * t * aspect()), 0.5f + 0.5f * local.y / (safeZ * t), z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& p) const { return viewportToScreenPoint(worldToViewportPoint(p)); }

ViewRay Camera::viewportPointToRay(const Vector3& v) const {
    float t = tanHalfFov();
    // Undoes worldToViewportPoint at depth 1: (0.5, 0.5) becomes (0, 0, 1), straight ahead. v.z is
    // ignored. The vector keeps its z of 1 for the origin below, and only direction is normalized.
    Vector3 local{(2 * v.x - 1) * t * aspect(), (2 * v.y - 1) * t, 1};
    Quaternion r = transform().rotation();
    Vector3 direction = math::normalized(r * local);
    // The near plane point along that direction: local z of the near plane is nearClipPlane.
    Vector3 origin = transform().position() + r * (local * nearClipPlane);
    return {origin, direction};
}

ViewRay Camera::screenPointToRay(const Vector3& s) const { return viewportPointToRay(screenToViewportPoint(s)); }

void Camera::onEnable() {
    auto& list = enabledCameras();
    // Taking out an older entry first prevents duplicates and moves a camera enabled again to the
    // end, which keeps the list in enabling order.
    std::erase_if(list, [this](const Ref<Camera>& r) { return !r || r.get() == this; });
    list.emplace_back(this);
}

void Camera::onDisable() {
    std::erase_if(enabledCameras(), [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    World* w = World::currentOrNull();
    if (!w) return;
    for (const Ref<Camera>& r : enabledCameras()) {
        Camera* c = r.get();
        if (c && &c->world() == w && c->isActiveAndEnabled()) out.push_back(c);
    }
}

Camera* Camera::main() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    // The earliest enabled match wins. Walking the list directly avoids building a vector on each
    // call.
    for (const Ref<Camera>& r : enabledCameras()) {
        Camera* c = r.get();
        if (c && &c->world() == w && c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
    }
    return nullptr;
}

}  // namespace engine
