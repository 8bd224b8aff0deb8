#pragma once
// What the autoplay bot sees of a running mission: what a player reads off
// the screen, taken from the scene instead of from pixels. The enemies still
// standing and where their heads and bodies are, the civilians walking
// about, the bonus boards and balloons, the view's own direction and what
// lies under the crosshair. It only looks; it never changes the game.
//
// A squad soldier is read as a player reads it: standing until its health
// says dead, the number (or kill clock) floating over it while that shows,
// the colour of its mark on the mini-map, the HUD label the crosshair brings
// up over it.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace app {

// A place on a character the bot can aim at: the centre of one collider.
struct AimPoint {
    engine::Ref<engine::Collider> collider;
    engine::Vector3 position{0};
    float radius = 0;  // the smallest half-extent: how far off centre a shot still lands
    bool head = false;
};

// Something to shoot: a soldier (its root) or a bonus board or balloon.
struct Target {
    enum class Kind { ScriptedSoldier, SquadSoldier, Bonus, Range, Helicopter };
    engine::Ref<engine::GameObject> root;
    Kind kind = Kind::ScriptedSoldier;
    // Best first: the head, then the body parts from the largest down.
    std::vector<AimPoint> aimPoints;
    // Squad soldiers: the number floating over it (its order number, or
    // its kill clock once hit), while it shows; whether the floating text
    // is within the view; its map mark is the agent's cyan.
    std::optional<int> floating;
    bool floatingInView = false;
    bool cyanMarker = false;
};

// Yaw (positive right) and pitch (positive up) of a direction, degrees.
struct Heading {
    float yaw = 0;
    float pitch = 0;
};
Heading headingOf(const engine::Vector3& direction);
// The shortest turn from one heading to the other, yaw across the seam.
Heading turnBetween(const Heading& from, const Heading& to);
// Angle between two directions, degrees.
float angleBetween(const engine::Vector3& a, const engine::Vector3& b);

class BotSight {
public:
    explicit BotSight(engine::World& world) : world_(&world) {}

    // ---- the player's view --------------------------------------------------------
    // False until the level's look camera exists.
    bool hasView() const;
    engine::Vector3 eye() const;
    engine::Vector3 forward() const;
    float fieldOfView() const;
    // The scope toggle of the HUD is on.
    bool zoomed() const;
    // The look controller takes drags now (not paused, no kill camera).
    bool viewTurns() const;
    // The look gain for one finger at the current field of view: degrees
    // of turn per pixel of drag.
    float degreesPerPixel(int fingers) const;

    // What the centre ray hit in the last frame, if anything.
    std::optional<engine::RaycastHit> underCrosshair() const;
    // The crosshair shows red (it does so over live squad soldiers only).
    bool crosshairRed() const;

    // ---- the mission ------------------------------------------------------------------
    // Enemies of the mission that are still standing, in the level's order,
    // then the gunships still in the air.
    std::vector<Target> liveEnemies() const;
    // Bonus boards ("BonusPoint") and balloons ("Baloon") in view.
    std::vector<Target> bonusTargets() const;
    // Every collider of a civilian ("civilian" roots), as aim points.
    std::vector<AimPoint> civilianParts() const;
    // The finish trigger of the mission, when it has one.
    engine::GameObject* finishTrigger() const;
    // The body's position (the joystick walks it).
    std::optional<engine::Vector3> bodyPosition() const;
    // A control of the HUD by name ("FireButton", "ScopeButton", "Joystick"),
    // while it is on the screen.
    engine::GameObject* hudControl(const std::string& name) const;
    // Cartridges left, magazine and reserve together, as the HUD counts them.
    std::optional<int> cartridgesLeft() const;
    // The player's health bar, 0..1, while the HUD shows one.
    std::optional<float> healthShown() const;
    // The label the crosshair brings up over a soldier ("Not To Kill", a
    // number, a kill clock); empty when none shows.
    std::string soldierLabel() const;
    // The page a dead player may resume from is open.
    bool resumePageShown() const;
    // Nothing stands between the eye and `point` but `root` itself, for the
    // rifle's ray.
    bool clearLineTo(const engine::Vector3& point, const engine::GameObject& root) const;

    // A scripted soldier is dead once "IsDead" reads true; a squad soldier
    // once its health has handled the death or reads 0.
    static bool soldierDead(const engine::GameObject& root);
    // What floats over a squad soldier as a whole number, while it shows.
    static std::optional<int> floatingNumber(const engine::GameObject& root);
    // The squad soldier's map mark is cyan: the agent.
    static bool hasCyanMarker(const engine::GameObject& root);
    // The aim points of a character or prop, best first.
    static std::vector<AimPoint> aimPointsOf(engine::GameObject& root);
    static bool belongsTo(const engine::RaycastHit& hit, const engine::GameObject& root);

private:
    void readMarks(Target& t) const;

    engine::World* world_;
};

}  // namespace app
