/*
 * Places a copy of the Point template where a click's ray hits the scene, and files it under a
 * parent made once in onCreate. The frame step goes from click to camera ray to raycast, and a
 * miss at any stage ends it, so count grows only for points really placed.
 */
#include "enemies/CreatePoints.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kPointerRange = 10000;
}  // namespace

ENGINE_CLASS_TABLE(CreatePoints, b.field("Point", &CreatePoints::Point)
                                     .field("_parent", &CreatePoints::_parent)
                                     .field("count", &CreatePoints::count))

void CreatePoints::onCreate() { _parent = &world().createObject(Point + "_PARENT"); }

void CreatePoints::onFrame() {
    if (!engine::Input::getMouseButtonDown(0)) return;
    // A camera on the same object wins over the main one.
    engine::Camera* cam = getComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::ViewRay ray = cam->screenPointToRay({pointer.x, pointer.y, 0});
    if (!engine::Physics::raycast(ray.origin, ray.direction, kPointerRange, hit)) return;

    engine::GameObject* placed = world().instantiate(Point, hit.point, engine::math::identity());
    if (!placed) return;  // the template is missing; the error line says so
    placed->setActive(true);
    // Counting before naming makes the first point "1" when count starts at 0; a higher starting
    // count carries on from there.
    placed->setName(std::to_string(++count));
    if (_parent) placed->transform().setParent(&_parent->transform());
    engine::Log::info("HitName:={}", hit.gameObject ? hit.gameObject->name() : std::string());
}
