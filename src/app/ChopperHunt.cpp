/*
 * Picks the enemy gunships out of the scene's roots, offers those still up as targets with aim
 * points, and reports arrival, attack, break-off and fall through a line callback. Both jobs find
 * a gunship through gunshipOf, which passes over inactive roots and roots being destroyed.
 * ChopperWatch keeps its own memory between frames, so begin must clear it before a new mission is
 * observed.
 */
#include "app/ChopperHunt.h"

#include <fmt/format.h>

#include <algorithm>

#include "enemies/Choppergun.h"
#include "platform/core/World.h"
#include "player/playercontroller.h"

namespace app {

namespace {

Choppergun* gunshipOf(engine::GameObject& root) {
    if (!root.activeInHierarchy() || root.isDestroying()) return nullptr;
    return root.getComponent<Choppergun>();
}

// What the health bar reads, as a whole number.
std::string playerHealth() {
    const playercontroller* body = playercontroller::Obj.get();
    return body ? fmt::format("{:.0f}", body->hitpoints) : std::string("none");
}

}  // namespace

std::vector<Target> liveHelicopters(const engine::World& world) {
    std::vector<Target> out;
    for (engine::GameObject* root : world.roots()) {
        Choppergun* gun = gunshipOf(*root);
        if (!gun || gun->Isdead) continue;
        Target t;
        t.root = root;
        t.kind = Target::Kind::Helicopter;
        t.aimPoints = BotSight::aimPointsOf(*root);
        // A gunship without an aim point would give the bot nothing to shoot at, so it is left
        // out.
        if (!t.aimPoints.empty()) out.push_back(std::move(t));
    }
    return out;
}

bool onlyHelicopters(const std::vector<Target>& targets) {
    return !targets.empty() &&
           std::all_of(targets.begin(), targets.end(), [](const Target& t) { return t.kind == Target::Kind::Helicopter; });
}

void ChopperWatch::begin() { seen_.clear(); }

void ChopperWatch::observe(const engine::World& world, const std::function<void(const std::string&)>& timedLine) {
    // A gunship not yet in seen_ is new, which makes the arrival line come once for it.
    for (engine::GameObject* root : world.roots())
        if (Choppergun* gun = gunshipOf(*root);
            gun && std::none_of(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.gun.get() == gun; })) {
            seen_.push_back({gun});
            timedLine(fmt::format("helicopter arrives (health {}; player health {})", gun->Health, playerHealth()));
        }
    // The attack flag is compared before the death flag, so when both change in one frame the
    // attack line comes first. Once down is set, the gunship adds no more lines.
    for (Seen& s : seen_) {
        const Choppergun* gun = s.gun.get();
        if (!gun || s.down) continue;
        if (gun->Isshooting != s.attacking) {
            s.attacking = gun->Isshooting;
            timedLine(fmt::format("helicopter {} (player health {})", s.attacking ? "attacks" : "breaks off", playerHealth()));
        }
        if (gun->Isdead) {
            s.down = true;
            timedLine(fmt::format("helicopter down (player health {})", playerHealth()));
        }
    }
}

}  // namespace app
