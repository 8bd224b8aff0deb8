#pragma once
// The UI of one world: its event systems, its canvases, and the draw list
// every UI hit test reads, so no query searches the scene.
//
// The draw list holds each root canvas's tree in draw order, walked once and
// kept until something in it changes. Rect sizes, positions, flags and names
// are plain values that anyone may write at any time, so a query never trusts
// a remembered hit unproven: it checks the list against the live objects it walks over
// (children, components, activity) and measures afresh every rect that
// has graphics at or below it (no other can be hit). Only a
// failed check walks the trees again. Whatever changed, between frames or in
// the middle of one, a query answers exactly as a search of the whole scene
// would.
//
// The checks are skipped while the world's structure stamp reads as it did at
// the last one that held. The event system, the look controller and the bot
// ask about the same pointer in one frame; the first answer is kept with
// everything it was made from that plain writes can change (each placed
// rect's anchors, size, pivot, position and scale, each graphic's raycast
// target flag, each root canvas's frame and sorting order, the names hit), and
// a later query at the same point in the same frame gets it again only when
// all of that, and the stamp, still read bit for bit the same.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Canvas;
class Component;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class Transform;
class World;

// A service of the world; it takes no part in the frame loop.
class UiRegistry final : public Subsystem {
public:
    explicit UiRegistry(World& world) : world_(&world) {}
    static UiRegistry& of(World& world);
    // Null when the world never had any UI.
    static UiRegistry* find(const World& world);

    // ---- event systems ---------------------------------------------------------
    void eventSystemEnabled(EventSystem& system);
    void eventSystemDisabled(EventSystem& system);
    // The most recently enabled one that is still active and enabled.
    EventSystem* currentEventSystem();

    // ---- canvases -----------------------------------------------------------------
    // Every canvas that came to life and is not destroyed, enabled or not: one
    // whose object is switched back on is drawn before its own enable
    // callback has run, and a query made in between must see it.
    void canvasCreated(Canvas& canvas);
    void canvasDestroyed(Canvas& canvas);

    // ---- queries --------------------------------------------------------------------
    // Every raycast target of every canvas under the point, front to back.
    // `only` keeps the hits of one ray caster.
    std::vector<RaycastResult> raycast(Vector2 screenPoint, const GraphicRaycaster* only = nullptr);
    // The root canvases that draw, back to front.
    std::vector<Canvas*> rootCanvases();
    // The graphics that draw, back to front.
    std::vector<Graphic*> graphicsInDrawOrder();
    // The same into `out` (cleared first), which keeps its storage: a
    // painter asks every frame.
    void graphicsInDrawOrder(std::vector<Graphic*>& out);

    // How often the canvas trees were walked: once, until one of them changes.
    long long walkCount() const { return walks_; }
    // How often a query measured the canvases instead of reusing the answer
    // to the same question.
    long long hitTestCount() const { return hitTests_; }

private:
    struct Node {
        const Transform* transform = nullptr;
        Handle object;
        int parent = -1;  // node index; -1 for a root canvas
        int slot = 0;     // place among the parent's children
        // Children when walked; -1 for a node whose subtree takes no part
        // (inactive, being destroyed, or a disabled canvas).
        int childCount = -1;
        int owner = -1;  // node of the canvas whose ray caster serves it
        uint32_t compBegin = 0, compEnd = 0;
        uint32_t graphicBegin = 0, graphicEnd = 0;
        const RectTransform* rect = nullptr;
        const Canvas* canvas = nullptr;  // its own canvas (root or nested)
        const GraphicRaycaster* caster = nullptr;  // on canvas nodes
        bool ownsCaster = false;
        // Something at or below it has graphics, so its frame is needed.
        bool framed = false;
    };
    struct Root {
        Canvas* canvas = nullptr;
        uint32_t nodeBegin = 0, nodeEnd = 0;
        uint32_t chainBegin = 0, chainEnd = 0;
    };
    // One step from a root canvas up to its scene root: whose child it is,
    // and where (for the scene root: its place among the roots).
    struct Link {
        const Transform* parent = nullptr;
        int slot = 0;
    };
    struct Hit {
        RaycastResult result;
        int canvasIndex;
        const GraphicRaycaster* caster;
        const GameObject* object;
    };
    // What placing one rect reads.
    struct RectInputs {
        Vector2 anchorMin, anchorMax, sizeDelta, pivot, position, scale;
    };
    struct PlacedNode {
        uint32_t node;
        RectInputs inputs;
    };
    struct RootInputs {
        RectPlacement frame;
        int sortingOrder;
    };

    void rebuild();
    void walk(const Transform& t, int parent, int slot, int owner, bool isRoot);
    bool rootsStillHold() const;
    bool nodeStillHolds(const Node& n) const;
    // Runs over the draw list with each node's frame; false when the list no
    // longer matches the scene (checked only when `check` is set).
    template <class F>
    bool visit(bool check, F&& f);
    // Over a list that matches the scene: checked, else walked afresh (after
    // `reset` forgets what the failed run collected).
    template <class F, class R>
    void visitFresh(F&& f, R&& reset);

    World* world_;
    std::vector<Ref<EventSystem>> eventSystems_;  // enabled ones, the latest last
    std::vector<Canvas*> canvases_;
    bool dirty_ = true;
    long long walks_ = 0;

    // The draw list.
    std::vector<char> wasRoot_;  // per entry of canvases_ when walked
    std::vector<Root> roots_;
    // The draw order's canvases, kept between frames for their storage.
    std::vector<const Root*> drawOrder_;
    std::vector<Node> nodes_;
    std::vector<Handle> components_;  // per walked node, as they were
    std::vector<Graphic*> graphics_;
    std::vector<Link> chain_;
    std::vector<RectPlacement> frames_;  // scratch, per node

    // The last answer and what it was made from.
    bool answerKept_ = false;
    uint32_t answerPointX_ = 0, answerPointY_ = 0;
    long long answerFrame_ = -1;
    uint64_t answerStamp_ = 0;
    std::vector<Hit> answer_;  // of every ray caster, front to back
    std::vector<PlacedNode> answerRects_;
    std::vector<char> answerTargets_;  // per graphic on the draw list
    std::vector<RootInputs> answerRoots_;
    long long hitTests_ = 0;
    // The structure stamp at the last check of the draw list that held.
    uint64_t checkedStamp_ = 0;
    bool checked_ = false;

    static RectInputs inputsOf(const RectTransform& rect);
    bool answerHolds(Vector2 point) const;
    std::vector<RaycastResult> answer(const GraphicRaycaster* only) const;
};

}  // namespace engine
