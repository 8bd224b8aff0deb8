/*
 * Reads the running game for the bot and hands it back as plain values: where the view points and
 * how far a pixel turns it, which targets live and where to aim, what the HUD shows. The queries
 * go through the game's static instances afresh on each call and keep no results here. Where such
 * an instance can be missing, most answer with an empty value, but the eye position and forward
 * direction need hasView to be true first. liveEnemies ties the target helpers together: it
 * filters the soldier list, collects aim points, reads the marks and appends the helicopters.
 */
#include "app/BotSight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ChopperHunt.h"
#include "enemies/AIplayercontrol.h"
#include "enemies/CheckMapobject.h"
#include "enemies/FinishTrigger.h"
#include "enemies/SoldierHealth.h"
#include "mission/UIcontrol.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CameraControllesAssaults.h"
#include "player/GenericShooter_Assault.h"
#include "player/playercontroller.h"
#include "player/genericShooter.h"
#include "player/raycastfire.h"
#include "state/LayersAndTags.h"

namespace app {

using engine::Collider;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into -180..180, both ends included: 350 becomes -10, while 180 and -180 stay as
// they are.
float wrap180(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

// Size of a collider for choosing the biggest part and for the aim
// tolerance: its volume, and its smallest half-extent in world units.
struct Extent {
    float volume = 0;
    float radius = 0;
};

// Asked for every part of every target each frame: the class table's
// check, not a dynamic_cast.
template <class T>
const T* shapeOf(const Collider& c) {
    // The static cast is valid only because the class check comes first; any other shape gives
    // null, and extentOf tries the next one.
    return c.classInfo().isA(T::staticClassInfo()) ? static_cast<const T*>(&c) : nullptr;
}

Extent extentOf(const Collider& c) {
    // A mirrored object has a negative scale, which would otherwise give negative sizes and upset
    // the sorting by volume.
    const Vector3 s = glm::abs(c.gameObject().transform().lossyScale());
    if (auto* box = shapeOf<engine::BoxCollider>(c)) {
        const Vector3 e = glm::abs(box->size) * s;
        // A box of 2 x 1 x 0.4 has volume 0.8 and radius 0.2: the thinnest side sets the aim
        // tolerance.
        return {e.x * e.y * e.z, 0.5f * std::min({e.x, e.y, e.z})};
    }
    if (auto* sphere = shapeOf<engine::SphereCollider>(c)) {
        // A sphere stays a sphere under uneven scale, with the largest axis deciding: radius 0.5
        // at scale (1, 2, 1) gives 1.
        const float r = sphere->radius * std::max({s.x, s.y, s.z});
        return {4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r, r};
    }
    if (auto* capsule = shapeOf<engine::CapsuleCollider>(c)) {
        const float r = capsule->radius * std::max(s.x, s.z);
        // A capsule cannot be shorter than its two round ends. With r 0.5 and a height of 0.6, h
        // becomes 1, the cylinder part drops to zero and the volume is that of a sphere.
        const float h = std::max(capsule->height * s.y, 2 * r);
        return {std::numbers::pi_v<float> * r * r * (h - 2 * r) + 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r, r};
    }
    // A mesh or anything else: a small target, so the bot aims at its middle.
    return {0.001f, 0.05f};
}

// A text as a whole number, while it is drawn.
template <class TextKind>
std::optional<int> shownNumber(const TextKind* text) {
    if (!text || !text->enabled() || !text->gameObject().activeInHierarchy() || text->text.empty()) return std::nullopt;
    long long n;
    // Words or other text that does not parse count as no number, the same as a hidden label.
    if (!engine::text::parseInt(text->text, n)) return std::nullopt;
    return int(n);
}

// Cyan, as the map marks the agent; the others are red or green.
bool isCyan(const engine::Color& c) { return c.x < 0.3f && c.y > 0.7f && c.z > 0.7f; }

// Goes depth first with the parent ahead of its children, and an inactive object cuts off its
// whole branch. The order matters, as finishTrigger takes the first one found.
void collectFinishTriggers(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<FinishTrigger>()) out.push_back(&o);
    for (engine::Transform* child : o.transform().children()) collectFinishTriggers(child->gameObject(), out);
}

}  // namespace

// Yaw is measured from +z towards +x and pitch upwards: (1, 0, 1) gives yaw 45 and pitch 0, (0, 1,
// 1) gives yaw 0 and pitch 45. A zero vector gives a zero heading. The clamp keeps rounding from
// pushing asin out of its range.
Heading headingOf(const Vector3& d) {
    const float len = glm::length(d);
    if (len <= 0) return {};
    return {std::atan2(d.x, d.z) * kDegrees, std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) * kDegrees};
}

// Yaw takes the short way round: from 170 to -170 is a turn of 20, not -340. Pitch from headingOf
// lies within -90..90 and needs no wrap.
Heading turnBetween(const Heading& from, const Heading& to) { return {wrap180(to.yaw - from.yaw), to.pitch - from.pitch}; }

float angleBetween(const Vector3& a, const Vector3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A vector without a direction counts as the widest angle, so it does not pass a "less than"
    // test such as the one in readMarks.
    if (la <= 0 || lb <= 0) return 180;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kDegrees;
}

// ---- the view --------------------------------------------------------------------------

bool BotSight::hasView() const {
    CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    return look && look->gameObject().activeInHierarchy();
}

// Neither this nor forward checks the instance, so callers ask hasView first, as readMarks and
// clearLineTo do.
Vector3 BotSight::eye() const { return CameraControllesAssaults::myScript->transform().position(); }
Vector3 BotSight::forward() const { return CameraControllesAssaults::myScript->transform().forward(); }

float BotSight::fieldOfView() const {
    CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    // The camera's present field comes first; the static target value stands in only while there
    // is no controller or camera.
    if (engine::Camera* cam = look ? look->_targetCamera.get() : nullptr) return cam->fieldOfView;
    return CameraControllesAssaults::_targetFieldOfView;
}

bool BotSight::zoomed() const { return UIcontrol::Enablezoom; }

bool BotSight::viewTurns() const {
    CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    // A stopped clock counts as a view that does not turn, just like a disabled or inactive
    // controller or a set Ignorenow.
    return look && look->enabled() && look->gameObject().activeInHierarchy() && world_->timeScale() != 0 &&
           !CameraControllesAssaults::Ignorenow;
}

float BotSight::degreesPerPixel(int fingers) const {
    CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    const float screen = float(std::max(engine::Screen::width, engine::Screen::height));
    if (!look || screen <= 0) return 0;
    // Proportional to the field of view, so a zoomed view turns less per pixel, and divided by the
    // longer screen side. With a field of 40, one finger, a gain of 230 and a longer side of 2000
    // this is 200 / 2000 = 0.1 degrees a pixel. No fingers give 0.
    return (fieldOfView() / 40.0f) * (float(fingers) / 1.15f) * look->sensitivityGain() / screen;
}

std::optional<engine::RaycastHit> BotSight::underCrosshair() const {
    raycastfire* resolver = raycastfire::_instance.get();
    // Hands back the hit the resolver has stored and casts no ray of its own; a stored hit without
    // a collider means nothing is under the crosshair.
    if (!resolver || !resolver->Updatehit.collider) return std::nullopt;
    return resolver->Updatehit;
}

bool BotSight::crosshairRed() const {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || !ui->Crosshair) return false;
    const engine::Color c = ui->Crosshair->colour;
    // Tests the drawn colour with some slack: (1, 0, 0) passes, while white fails on its green and
    // blue.
    return c.x > 0.9f && c.y < 0.1f && c.z < 0.1f;
}

// ---- the mission -------------------------------------------------------------------------

bool BotSight::soldierDead(const GameObject& root) {
    // For a soldier with this component its own flag settles the matter, and the health below is
    // not consulted.
    if (const AIplayercontrol* soldier = root.getComponent<AIplayercontrol>()) return soldier->IsDead;
    // The last kill leaves the death's handling to the kill camera: the
    // health already reads 0 while `Isdead` is still false.
    if (const SoldierHealth* health = root.getComponentInChildren<SoldierHealth>(true))
        return health->Isdead || health->health <= 0;
    // With neither component there is nothing to tell a death by, so the object counts as alive.
    return false;
}

std::optional<int> BotSight::floatingNumber(const GameObject& root) {
    const SoldierHealth* health = root.getComponentInChildren<SoldierHealth>(true);
    // A counter that is hidden or holds no number does not end the search; the map marker's label
    // is tried next.
    if (health)
        if (std::optional<int> n = shownNumber(health->AiNumberCount.get())) return n;
    const CheckMapobject* marker = root.getComponentInChildren<CheckMapobject>(true);
    if (!marker || !marker->Nametext) return std::nullopt;
    // The label over the soldier is a 3-D text, or a world-space UI text.
    if (const auto* mesh = marker->Nametext->getComponent<engine::TextMesh>()) return shownNumber(mesh);
    return shownNumber(marker->Nametext->getComponent<engine::Text>());
}

bool BotSight::hasCyanMarker(const GameObject& root) {
    const CheckMapobject* marker = root.getComponentInChildren<CheckMapobject>(true);
    if (!marker) return false;
    // The marker's own renderer goes first, and the icon object is asked only when that is null.
    const engine::SpriteRenderer* icon = marker->MiniMap.get();
    if (!icon && marker->Iconobj) icon = marker->Iconobj->getComponent<engine::SpriteRenderer>();
    return icon && isCyan(icon->color);
}

// Lists heads before bodies and the bigger parts first within each group, so the front entry is
// the biggest head, or the biggest body part when there is no head. The result is empty when no
// collider qualifies, and callers must check for that before using the front.
std::vector<AimPoint> BotSight::aimPointsOf(GameObject& root) {
    struct Part {
        AimPoint point;
        float volume;
    };
    std::vector<Part> heads, bodies;
    for (Collider* c : root.getComponentsInChildren<Collider>()) {
        if (!c->enabled() || c->isTrigger) continue;
        const GameObject& o = c->gameObject();
        // A part that matches both tests is filed as a head, as the choice of list below looks at
        // this flag alone.
        const bool head = o.compareTag(tags::kHead) || o.name() == "NeckHead";
        const bool body = o.layer() == layers::kEnemyBody || o.layer() == layers::kSquadBody ||
                          o.compareTag(tags::kSquadHitBox) || o.compareTag(tags::kHitbox) ||
                          o.compareTag(tags::kBonusPoint) || o.compareTag(tags::kBalloon);
        if (!head && !body) continue;
        const Extent e = extentOf(*c);
        // The centre is local to the collider's object; transformPoint applies its position,
        // rotation and scale to give a world point.
        AimPoint p{c, o.transform().transformPoint(c->center), e.radius, head};
        (head ? heads : bodies).push_back({p, e.volume});
    }
    auto bigFirst = [](const Part& a, const Part& b) { return a.volume > b.volume; };
    // Stable, because equal volumes are common: shapes extentOf does not know all get 0.001. They
    // keep the order they were found in, so the preferred point does not jump between equal parts
    // from one call to the next.
    std::stable_sort(heads.begin(), heads.end(), bigFirst);
    std::stable_sort(bodies.begin(), bodies.end(), bigFirst);
    std::vector<AimPoint> out;
    for (const Part& p : heads) out.push_back(p.point);
    for (const Part& p : bodies) out.push_back(p.point);
    return out;
}

// Colliders usually sit on child objects, so a hit on the root itself or on anything below it
// counts.
bool BotSight::belongsTo(const engine::RaycastHit& hit, const GameObject& root) {
    if (!hit.collider) return false;
    const engine::Transform& t = hit.collider->gameObject().transform();
    return &t == &root.transform() || t.isChildOf(root.transform());
}

std::vector<Target> BotSight::liveEnemies() const {
    std::vector<Target> out;
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return out;
    for (const auto& entry : ui->AllAiplayers) {
        GameObject* root = entry.get();
        // The null check has to stay first, as the other tests read through the pointer.
        if (!root || !root->activeInHierarchy() || root->isDestroying() || soldierDead(*root)) continue;
        Target t;
        t.root = root;
        t.kind = root->getComponent<AIplayercontrol>() ? Target::Kind::ScriptedSoldier : Target::Kind::SquadSoldier;
        t.aimPoints = aimPointsOf(*root);
        // Drops a soldier with nothing to aim at. This must come before readMarks, which takes the
        // front aim point without checking.
        if (t.aimPoints.empty()) continue;
        if (t.kind == Target::Kind::SquadSoldier) readMarks(t);
        out.push_back(std::move(t));
    }
    // Helicopters do not come from the soldier list, so they are appended after it and skip the
    // mark reading.
    for (Target& gunship : liveHelicopters(*world_)) out.push_back(std::move(gunship));
    return out;
}

void BotSight::readMarks(Target& t) const {
    t.floating = floatingNumber(*t.root);
    t.cyanMarker = hasCyanMarker(*t.root);
    // A player reads the number only on the screen: over the soldier, in
    // the view's field.
    const Vector3 over = t.aimPoints.front().position;
    const float widthOverHeight = float(engine::Screen::width) / float(std::max(1, engine::Screen::height));
    // Widens the vertical field by the screen's shape, as a plain estimate: a field of 60 on 1920
    // x 1080 gives 30 x 1.78, about 53 degrees either side. A portrait screen is treated as
    // square.
    const float halfWidth = 0.5f * fieldOfView() * std::max(1.0f, widthOverHeight);
    // hasView stands first because forward and eye read the look controller unchecked.
    t.floatingInView = hasView() && angleBetween(forward(), over - eye()) < halfWidth;
}

std::vector<Target> BotSight::bonusTargets() const {
    std::vector<Target> out;
    for (const char* tag : {tags::kBonusPoint, tags::kBalloon})
        for (GameObject* o : world_->findAllWithTag(tag)) {
            Target t;
            t.root = o;
            t.kind = Target::Kind::Bonus;
            // The same part filter as for soldiers applies, so a tagged object without a usable
            // collider is left out.
            t.aimPoints = aimPointsOf(*o);
            if (!t.aimPoints.empty()) out.push_back(std::move(t));
        }
    return out;
}

std::vector<AimPoint> BotSight::civilianParts() const {
    std::vector<AimPoint> out;
    // Takes every enabled solid collider of a civilian, without the head and hitbox filter of
    // aimPointsOf, so parts with no special tag are included too. They come unsorted, and none is
    // marked as a head.
    for (GameObject* civilian : world_->findAllWithTag(tags::kCivilian))
        for (Collider* c : civilian->getComponentsInChildren<Collider>()) {
            if (!c->enabled() || c->isTrigger) continue;
            const Extent e = extentOf(*c);
            out.push_back({c, c->gameObject().transform().transformPoint(c->center), e.radius, false});
        }
    return out;
}

GameObject* BotSight::finishTrigger() const {
    std::vector<GameObject*> found;
    for (GameObject* r : world_->roots()) collectFinishTriggers(*r, found);
    // With several active triggers the first in root and hierarchy order is taken, not the
    // nearest; null when there is none.
    return found.empty() ? nullptr : found.front();
}

std::optional<Vector3> BotSight::bodyPosition() const {
    if (playercontroller* body = playercontroller::Obj.get()) return body->transform().position();
    return std::nullopt;
}

GameObject* BotSight::hudControl(const std::string& name) const {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || !ui->Allcontrols) return nullptr;
    engine::Transform* t = ui->Allcontrols->transform().find(name);
    // A control that exists but is hidden is reported as missing, so the caller does not get a
    // button the player could not see.
    if (!t || !t->gameObject().activeInHierarchy()) return nullptr;
    return &t->gameObject();
}

std::optional<float> BotSight::healthShown() const {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || !ui->Healthvalue || !ui->Healthvalue->gameObject().activeInHierarchy()) return std::nullopt;
    // The filled share of the bar as drawn, not a count of health points.
    return ui->Healthvalue->fillAmount();
}

std::string BotSight::soldierLabel() const {
    UIcontrol* ui = UIcontrol::Obj.get();
    // An empty string stands both for a label that is not shown and for one that is shown without
    // text.
    if (!ui || !ui->AiRandomIndex || !ui->AiRandomIndex->gameObject().activeInHierarchy()) return {};
    return ui->AiRandomIndex->text;
}

bool BotSight::resumePageShown() const {
    UIcontrol* ui = UIcontrol::Obj.get();
    return ui && ui->Resumepageset && ui->Resumepageset->activeInHierarchy();
}

bool BotSight::clearLineTo(const Vector3& point, const GameObject& root) const {
    raycastfire* resolver = raycastfire::_instance.get();
    if (!resolver || !hasView()) return false;
    const Vector3 from = eye(), to = point - from;
    const float range = glm::length(to);
    // The point is at the eye itself: there is no direction to cast in, and the division below
    // would be by zero.
    if (range <= 0) return false;
    engine::RaycastHit hit;
    // Uses the layer mask of the crosshair's resolver, so the same layers block both. The extra
    // unit keeps a surface right at the point within reach. A ray that meets nothing is not a
    // clear line.
    if (!engine::Physics::raycast(from, to / range, range + 1, resolver->_layermask, hit)) return false;
    // The first thing hit may be any part of the target: an arm in front of the aimed head still
    // counts as clear.
    return belongsTo(hit, root);
}

std::optional<int> BotSight::cartridgesLeft() const {
    // The assault missions put the menu's rifle away for theirs.
    genericShooter* rifle = GenericShooter_Assault::inHand();
    if (!rifle) rifle = genericShooter::myScript.get();
    if (!rifle || !rifle->gameObject().activeInHierarchy()) return std::nullopt;
    // Both counts together: currentammo 5 and ammo 20 give 25. A rifle that is missing or put away
    // gives nothing, which is not the same as 0.
    return rifle->currentammo + rifle->ammo;
}

}  // namespace app
