/*
 * Files target records by team and shares out the brains' looks under a ray budget. Each frame
 * pays out the pushes due, then goes round the brains from where the last frame stopped. The first
 * look due triggers a snapshot of all teams, which the other looks of that frame share. Records
 * and brains that exist already are gathered in onCreate; from then on file, unfile, enlist and
 * dismiss keep the lists.
 */
#include "platform/squad/SquadController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/squad/SquadBrain.h"
#include "platform/squad/SquadTarget.h"

namespace engine {

namespace {
// The controller of each world alive (tests run several worlds at once). A
// second one in the same world is refused with a warning: two registries
// would each see half of the soldiers.
std::vector<Ref<SquadController>>& controllers() {
    static std::vector<Ref<SquadController>> all;
    return all;
}

// A step past the looker's own collider, so the second ray starts outside it.
constexpr float kPastOwnBody = 0.05f;
// Points closer than this are in sight of each other whatever lies around.
constexpr float kTouching = 1e-3f;

// Spreads the n-th soldier's first look over the interval: consecutive
// fractions of the golden ratio never bunch up, however many there are.
double firstLookPhase(uint64_t n) {
    // Only the fractional part is kept: soldiers 0, 1, 2 and 3 get about 0, 0.618, 0.236 and 0.854
    // of their interval. With an interval of 0.25 s, soldier 1 first looks after about 0.155 s.
    constexpr double kGolden = 0.6180339887498949;
    double whole;
    return std::modf(double(n) * kGolden, &whole);
}
}  // namespace

ENGINE_CLASS_TABLE(SquadController, b.field("targetLayerMask", &SquadController::targetLayerMask)
                                        .field("perceptionRayBudget", &SquadController::perceptionRayBudget)
                                        .op("TargetCount", &SquadController::TargetCount))

SquadController* SquadController::of(World& world) {
    // A controller whose object is being destroyed is passed over, so a successor can register
    // before the old one is gone.
    for (const Ref<SquadController>& r : controllers())
        if (SquadController* c = r.get(); c && &c->world() == &world && !c->gameObject().isDestroying()) return c;
    return nullptr;
}

void SquadController::onCreate() {
    if (SquadController* other = of(world()); other && other != this) {
        Log::warning("squad controller on \"{}\": the scene already has one on \"{}\"; this one stays idle",
                     gameObject().name(), other->gameObject().name());
        // Returning here keeps it out of the list, so of() goes on answering with the first one.
        setEnabled(false);
        return;
    }
    auto& all = controllers();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<SquadController>& r) { return !r; }), all.end());
    all.emplace_back(*this);
    // onFrame starts a look only when a whole look's worth of rays is left. With a budget of 2
    // that test would fail in every frame and nobody would ever look.
    if (perceptionRayBudget < kMaxRaysPerLook) {
        Log::warning("squad controller on \"{}\": a ray budget of {} leaves no room for one look; {} it is",
                     gameObject().name(), perceptionRayBudget, kMaxRaysPerLook);
        perceptionRayBudget = kMaxRaysPerLook;
    }
    // Those made before the controller in scene order.
    for (SquadTarget* t : world().findObjectsOfType<SquadTarget>()) file(*t);
    for (SquadBrain* b : world().findObjectsOfType<SquadBrain>()) enlist(*b);
}

void SquadController::onDestroy() {
    auto& all = controllers();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<SquadController>& r) { return !r || r.get() == this; }),
              all.end());
}

SquadController::Team* SquadController::team(int id) {
    for (Team& t : teams_)
        if (t.id == id) return &t;
    return nullptr;
}

SquadController::Team& SquadController::teamOrNew(int id) {
    if (Team* t = team(id)) return *t;
    // Growing the vector may move the teams, so a Team pointer or reference must not be kept
    // across a call that can add one.
    teams_.push_back(Team{id, {}, {}});
    return teams_.back();
}

void SquadController::file(SquadTarget& target) {
    // A record filed under 1 whose teamId now says 2 gets past this test, leaves team 1 and joins
    // the end of team 2.
    if (target.filed_ && target.filedTeam_ == target.teamId) return;
    unfile(target);
    teamOrNew(target.teamId).members.emplace_back(target);
    target.filed_ = true;
    target.filedTeam_ = target.teamId;
}

void SquadController::unfile(SquadTarget& target) {
    if (!target.filed_) return;
    // Looked up by the team it was filed under, since teamId may have been changed since.
    if (Team* t = team(target.filedTeam_)) {
        auto& m = t->members;
        m.erase(std::remove_if(m.begin(), m.end(), [&](const Ref<SquadTarget>& r) { return r.get() == &target; }),
                m.end());
    }
    target.filed_ = false;
}

int SquadController::TargetCount(int id) const {
    int n = 0;
    // Disabled records count as long as they are alive, unlike in the perception snapshot; empty
    // handles add nothing.
    forEachTarget(id, [&](const SquadTarget* t) { n += t && t->alive ? 1 : 0; });
    return n;
}

bool SquadController::lineOfSight(const Vector3& from, const Vector3& to, const GameObject* targetRoot,
                                  const GameObject* ownRoot, int& rays, int maxRays) const {
    PhysicsWorld& physics = PhysicsWorld::of(world());
    Vector3 origin = from;
    // The second round is reached only when the first ray met the looker's own body.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Vector3 way = to - origin;
        const float distance = glm::length(way);
        // Points that touch are in sight; a NaN distance also lands here and isfinite turns it
        // into a no.
        if (!(distance > kTouching)) return std::isfinite(distance);
        if (rays >= maxRays) return false;
        RaycastHit hit;
        ++rays;
        // A ray that meets nothing means seen, so a target without a collider on the mask can
        // still be spotted.
        if (!physics.raycast(origin, way, distance, targetLayerMask, hit)) return true;
        GameObject* hitObject = hit.gameObject.get();
        // Roots are compared, so a hit on any limb counts as a hit on the whole body.
        const GameObject* hitRoot = hitObject ? &hitObject->transform().root().gameObject() : nullptr;
        if (hitRoot && hitRoot == targetRoot) return true;
        if (!hitRoot || hitRoot != ownRoot || attempt > 0) return false;
        origin = hit.point + (way / distance) * kPastOwnBody;
    }
    return false;
}

void SquadController::enlist(SquadBrain& brain) {
    // Enlisting twice must not leave two entries, which would give the brain two turns.
    dismiss(brain);
    brains_.emplace_back(brain);
    brain.nextLook_ = world().time() + firstLookPhase(enlisted_++) * brain.lookInterval();
    brain.enlisted_ = true;
}

void SquadController::dismiss(SquadBrain& brain) {
    if (!brain.enlisted_) return;
    auto at = std::find_if(brains_.begin(), brains_.end(), [&](const Ref<SquadBrain>& r) { return r.get() == &brain; });
    if (at != brains_.end()) {
        const size_t index = size_t(at - brains_.begin());
        brains_.erase(at);
        // Keeps the cursor on the same brain. With A, B, C, D and the cursor at 2 (C), removing B
        // moves C to 1; an unchanged cursor would start at D and pass C over. Removing the brain
        // at the cursor leaves it on the successor.
        if (cursor_ > index) --cursor_;
    }
    brain.enlisted_ = false;
}

SquadController::TeamView SquadController::teamView(size_t index) const {
    const Team& t = teams_[index];
    // The pointers hold until the next snapshot rebuilds the list; an empty team gives begin equal
    // to end.
    return {t.id, t.seen.data(), t.seen.data() + t.seen.size()};
}

void SquadController::takeSnapshot() {
    misfiled_.clear();
    for (Team& t : teams_) {
        t.seen.clear();
        auto& m = t.members;
        // Records destroyed without telling us (their world tearing down)
        // leave empty handles behind.
        m.erase(std::remove_if(m.begin(), m.end(), [](const Ref<SquadTarget>& r) { return !r; }), m.end());
        for (const Ref<SquadTarget>& r : m) {
            SquadTarget* target = r.get();
            // teamId written without Refile: filed where it says it is.
            if (target->teamId != t.id) {
                // Only noted here, because file() erases from the list being walked and may add a
                // team to the vector being looped over.
                misfiled_.push_back(target);
                continue;
            }
            // The dead and disabled stay filed and are merely left out of what can be seen, so
            // they show up again once alive and enabled.
            if (!target->alive || !target->isActiveAndEnabled()) continue;
            t.seen.push_back(Seen{target, &target->transform().root().gameObject(), target->aimPosition()});
        }
    }
    if (misfiled_.empty()) return;
    for (SquadTarget* target : misfiled_) file(*target);
    // Starts over because a refiled record may have joined a team already gone through. The second
    // pass finds every record where its teamId says, so it goes no deeper.
    takeSnapshot();
}

void SquadController::pushNextFrame(Rigidbody& body, const Vector3& impulse) {
    pushes_.push_back({Ref<Rigidbody>(body), impulse, world().frameCount()});
}

void SquadController::applyPushes() {
    const long long now = world().frameCount();
    // Strictly earlier frames only: a push queued in frame 100 goes out in frame 101, whether the
    // hit came before or after this component's turn.
    auto due = [now](const Push& p) { return p.frame < now; };
    for (const Push& p : pushes_)
        if (due(p))
            if (Rigidbody* rb = p.body.get()) rb->addForce(p.impulse, ForceMode::Impulse);
    // Due entries go even when their body no longer exists.
    pushes_.erase(std::remove_if(pushes_.begin(), pushes_.end(), due), pushes_.end());
}

void SquadController::onFrame() {
    raysThisFrame_ = 0;
    looksThisFrame_ = 0;
    // Comes before the early return, so pushes go out even with no brains enlisted.
    applyPushes();
    if (brains_.empty()) return;
    const double now = world().time();
    bool snapshotTaken = false;
    bool stale = false;
    const size_t n = brains_.size();
    // Dismissing the last brain can leave the cursor one past the end; the modulo wraps it round.
    size_t next = cursor_ % n;
    for (size_t i = 0; i < n; ++i) {
        const size_t index = (cursor_ + i) % n;
        SquadBrain* brain = brains_[index].get();
        if (!brain) {
            stale = true;
            continue;
        }
        if (now < brain->nextLook_ || !brain->isPerceiving()) continue;
        // Reserves the worst case before looking. With a budget of 24 and 22 rays spent, the 2
        // left are too few for a look that may need 3, so the round stops.
        if (perceptionRayBudget - raysThisFrame_ < kMaxRaysPerLook) {
            // Out of rays: this one goes first next frame.
            next = index;
            break;
        }
        if (!snapshotTaken) {
            takeSnapshot();
            snapshotTaken = true;
        }
        raysThisFrame_ += brain->look(*this, now);
        ++looksThisFrame_;
        // Counted from now rather than from the time it was due, so a brain kept waiting does not
        // look in quick succession to catch up.
        brain->nextLook_ = now + brain->lookInterval();
        next = (index + 1) % n;
    }
    cursor_ = next;
    if (stale) {
        // Rare (a brain destroyed without telling us); the order of the
        // others is kept, so the cursor is simply started over.
        brains_.erase(std::remove_if(brains_.begin(), brains_.end(), [](const Ref<SquadBrain>& r) { return !r; }),
                      brains_.end());
        cursor_ = 0;
    }
}

}  // namespace engine
