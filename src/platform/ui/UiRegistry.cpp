#include "platform/ui/UiRegistry.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace engine {

UiRegistry& UiRegistry::of(World& world) { return world.service<UiRegistry>(); }

UiRegistry* UiRegistry::find(const World& world) { return world.findService<UiRegistry>(); }

// ---- event systems -------------------------------------------------------------

void UiRegistry::eventSystemEnabled(EventSystem& system) {
    std::erase_if(eventSystems_, [&](const Ref<EventSystem>& r) { return !r.alive() || r.get() == &system; });
    eventSystems_.emplace_back(&system);
}

void UiRegistry::eventSystemDisabled(EventSystem& system) {
    std::erase_if(eventSystems_, [&](const Ref<EventSystem>& r) { return !r.alive() || r.get() == &system; });
}

EventSystem* UiRegistry::currentEventSystem() {
    std::erase_if(eventSystems_, [](const Ref<EventSystem>& r) { return !r.alive(); });
    for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return it->get();
    return nullptr;
}

// ---- canvases --------------------------------------------------------------------

void UiRegistry::canvasCreated(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
    dirty_ = true;
}

void UiRegistry::canvasDestroyed(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    dirty_ = true;
}

// ---- the draw list -------------------------------------------------------------------

void UiRegistry::rebuild() {
    ++walks_;
    dirty_ = false;
    answerKept_ = false;
    wasRoot_.assign(canvases_.size(), 0);
    roots_.clear();
    nodes_.clear();
    components_.clear();
    graphics_.clear();
    chain_.clear();

    // Root canvases in scene order (the order a search of the scene meets
    // them in): by the places of their ancestors, from the scene root down.
    struct Placed {
        std::vector<int> path;
        Canvas* canvas;
        std::vector<Link> chain;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        wasRoot_[i] = 1;
        Placed p{{}, c, {}};
        for (const Transform* t = &c->transform(); t; t = t->parent()) {
            int slot = t->parent() ? t->siblingIndex() : world_->rootIndex(t->gameObject());
            p.path.push_back(slot);
            p.chain.push_back({t->parent(), slot});
        }
        std::reverse(p.path.begin(), p.path.end());
        placed.push_back(std::move(p));
    }
    // Two canvases on one object keep their component order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.path < b.path; });

    for (Placed& p : placed) {
        Root r;
        r.canvas = p.canvas;
        r.chainBegin = uint32_t(chain_.size());
        chain_.insert(chain_.end(), p.chain.begin(), p.chain.end());
        r.chainEnd = uint32_t(chain_.size());
        r.nodeBegin = uint32_t(nodes_.size());
        roots_.push_back(r);
        walk(p.canvas->transform(), -1, 0, -1, true);
        roots_.back().nodeEnd = uint32_t(nodes_.size());
    }
}

void UiRegistry::walk(const Transform& t, int parent, int slot, int owner, bool isRoot) {
    const int index = int(nodes_.size());
    nodes_.emplace_back();
    Node n;
    n.transform = &t;
    n.parent = parent;
    n.slot = slot;
    const GameObject& o = t.gameObject();
    n.object = o.handle();
    if (!o.activeInHierarchy() || o.isDestroying()) {
        nodes_[size_t(index)] = n;
        return;
    }
    if (isRoot) {
        n.canvas = roots_.back().canvas;
        owner = index;
    } else if (const Canvas* nested = o.getComponent<Canvas>()) {
        n.canvas = nested;
        if (!nested->isActiveAndEnabled()) {  // not drawn, so neither is anything below it
            nodes_[size_t(index)] = n;
            return;
        }
        owner = index;
    }
    n.compBegin = uint32_t(components_.size());
    for (const auto& c : o.components()) components_.push_back(c->handle());
    n.compEnd = uint32_t(components_.size());
    n.rect = o.getComponent<RectTransform>();
    if (owner == index) {
        n.caster = o.getComponent<GraphicRaycaster>();
        n.ownsCaster = true;
    }
    n.owner = owner;
    n.graphicBegin = uint32_t(graphics_.size());
    for (Graphic* g : o.getComponents<Graphic>()) graphics_.push_back(g);
    n.graphicEnd = uint32_t(graphics_.size());
    const auto& children = t.children();
    n.childCount = int(children.size());
    n.framed = n.graphicBegin != n.graphicEnd;
    nodes_[size_t(index)] = n;
    for (size_t k = 0; k < children.size(); ++k) walk(*children[k], index, int(k), owner, false);
    if (nodes_[size_t(index)].framed && parent >= 0) nodes_[size_t(parent)].framed = true;
}

bool UiRegistry::rootsStillHold() const {
    if (dirty_ || wasRoot_.size() != canvases_.size()) return false;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        const Canvas* c = canvases_[i];
        const bool root = c->isActiveAndEnabled() && c->isRootCanvas();
        if (root != bool(wasRoot_[i])) return false;
    }
    // Each root canvas still hangs where it did, so their scene order holds.
    const std::vector<GameObject*>& sceneRoots = world_->roots();
    for (const Root& r : roots_) {
        const Transform* t = &r.canvas->transform();
        for (uint32_t k = r.chainBegin; k < r.chainEnd; ++k) {
            const Link& link = chain_[k];
            if (t->parent() != link.parent) return false;
            if (link.parent) {
                if (link.parent->child(link.slot) != t) return false;
                t = link.parent;
            } else if (size_t(link.slot) >= sceneRoots.size() || sceneRoots[size_t(link.slot)] != &t->gameObject()) {
                return false;
            }
        }
    }
    return true;
}

// Pointers are trusted only once seen alive: a node's transform once its
// parent's child list still holds it there, a component once the object's
// component list still holds its handle. A destroy request takes a component
// out of lookups without removing it, so one that may be pending (not
// active though enabled) counts as a change, and a disabled one is looked
// up again.
bool UiRegistry::nodeStillHolds(const Node& n) const {
    if (n.parent >= 0 && nodes_[size_t(n.parent)].transform->child(n.slot) != n.transform) return false;
    const GameObject& o = n.transform->gameObject();
    if (o.handle() != n.object) return false;
    const bool takesPart = o.activeInHierarchy() && !o.isDestroying();
    if (n.childCount < 0) {
        if (!takesPart) return true;
        // Left out as a disabled canvas: the same one, still not drawing.
        return n.canvas && o.getComponent<Canvas>() == n.canvas && !n.canvas->isActiveAndEnabled();
    }
    if (!takesPart || n.transform->childCount() != n.childCount) return false;
    const auto& comps = o.components();
    if (comps.size() != n.compEnd - n.compBegin) return false;
    for (size_t k = 0; k < comps.size(); ++k)
        if (comps[k]->handle() != components_[n.compBegin + k]) return false;
    // A nested canvas that stopped drawing takes its subtree out.
    if (n.parent >= 0 && n.canvas && !n.canvas->isActiveAndEnabled()) return false;
    bool lookAgain = false;
    auto settled = [&](const Component* c) {
        if (!c || c->isActiveAndEnabled()) return true;
        if (c->enabled()) return false;
        lookAgain = true;
        return true;
    };
    if (!settled(n.rect) || !settled(n.caster)) return false;
    for (uint32_t k = n.graphicBegin; k < n.graphicEnd; ++k)
        if (!settled(graphics_[k])) return false;
    if (!lookAgain) return true;
    if (o.getComponent<RectTransform>() != n.rect) return false;
    if (n.ownsCaster && o.getComponent<GraphicRaycaster>() != n.caster) return false;
    const std::vector<Graphic*> now = o.getComponents<Graphic>();
    return std::equal(now.begin(), now.end(), graphics_.begin() + n.graphicBegin, graphics_.begin() + n.graphicEnd);
}

template <class F>
bool UiRegistry::visit(bool check, F&& f) {
    // Nothing the checks read has changed since the last one held.
    const uint64_t stamp = world_->structureStamp();
    if (check && checked_ && !dirty_ && checkedStamp_ == stamp) check = false;
    if (check && !rootsStillHold()) return false;
    frames_.resize(nodes_.size());
    for (size_t r = 0; r < roots_.size(); ++r) {
        const Root& root = roots_[r];
        int depth = 0;
        for (uint32_t i = root.nodeBegin; i < root.nodeEnd; ++i) {
            const Node& n = nodes_[i];
            if (check && !nodeStillHolds(n)) return false;
            // A subtree without graphics gives nothing to find: its nodes
            // are checked, not placed.
            if (n.childCount < 0 || !n.framed) continue;
            RectPlacement& frame = frames_[i];
            if (n.parent < 0) frame = root.canvas->rootPlacement();
            else frame = n.rect ? n.rect->placeIn(frames_[size_t(n.parent)]) : frames_[size_t(n.parent)];
            f(int(r), n, frame, depth);
            depth += int(n.graphicEnd - n.graphicBegin);
        }
    }
    // Checked, or walked afresh just before.
    checked_ = true;
    checkedStamp_ = stamp;
    return true;
}

template <class F, class R>
void UiRegistry::visitFresh(F&& f, R&& reset) {
    if (!dirty_ && visit(true, f)) return;
    reset();
    rebuild();
    visit(false, f);
}

// ---- queries ----------------------------------------------------------------------------

namespace {

uint32_t bitsOf(float f) { return std::bit_cast<uint32_t>(f); }

bool sameBits(Vector2 a, Vector2 b) { return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y); }

bool sameFrame(const RectPlacement& a, const RectPlacement& b) {
    return a.placed == b.placed && sameBits(a.origin, b.origin) && sameBits(a.scale, b.scale) &&
           sameBits(a.rect.min, b.rect.min) && sameBits(a.rect.size, b.rect.size);
}

}  // namespace

UiRegistry::RectInputs UiRegistry::inputsOf(const RectTransform& rect) {
    const Transform& t = rect.transform();
    return {rect.anchorMin, rect.anchorMax, rect.sizeDelta, rect.pivot,
            {t.localPosition().x, t.localPosition().y}, {t.localScale().x, t.localScale().y}};
}

// Bits, not ==: 0 and -0 compare equal yet may place a rect apart.
bool UiRegistry::answerHolds(Vector2 point) const {
    if (!answerKept_ || dirty_ || bitsOf(point.x) != answerPointX_ || bitsOf(point.y) != answerPointY_) return false;
    if (world_->frameCount() != answerFrame_ || world_->structureStamp() != answerStamp_) return false;
    for (size_t r = 0; r < answerRoots_.size(); ++r) {
        // Unplaced: nothing of it has graphics, so it hits nothing however it lies.
        if (!answerRoots_[r].frame.placed) continue;
        const Canvas& c = *roots_[r].canvas;
        if (c.sortingOrder != answerRoots_[r].sortingOrder || !sameFrame(c.rootPlacement(), answerRoots_[r].frame))
            return false;
    }
    for (const PlacedNode& p : answerRects_) {
        const RectInputs now = inputsOf(*nodes_[p.node].rect);
        if (std::memcmp(&now, &p.inputs, sizeof now) != 0) return false;
    }
    for (size_t k = 0; k < graphics_.size(); ++k)
        if (graphics_[k]->raycastTarget != bool(answerTargets_[k])) return false;
    for (const Hit& h : answer_)
        if (h.object->name() != h.result.name) return false;
    return true;
}

std::vector<RaycastResult> UiRegistry::answer(const GraphicRaycaster* only) const {
    std::vector<RaycastResult> out;
    out.reserve(answer_.size());
    for (const Hit& h : answer_)
        if (!only || h.caster == only) out.push_back(h.result);
    return out;
}

// The answer is made for every ray caster and filtered on the way out, so a
// query kept to one caster and one of all of them share it.
std::vector<RaycastResult> UiRegistry::raycast(Vector2 point, const GraphicRaycaster* only) {
    if (answerHolds(point)) return answer(only);
    ++hitTests_;
    answerKept_ = false;
    std::vector<Hit>& hits = answer_;
    hits.clear();
    answerRects_.clear();
    answerRoots_.clear();
    auto collect = [&](int canvasIndex, const Node& n, const RectPlacement& frame, int depth) {
        if (n.parent < 0) {
            answerRoots_.resize(roots_.size(), {RectPlacement{}, 0});
            answerRoots_[size_t(canvasIndex)] = {frame, roots_[size_t(canvasIndex)].canvas->sortingOrder};
        } else if (n.rect) {
            answerRects_.push_back({uint32_t(&n - nodes_.data()), inputsOf(*n.rect)});
        }
        // The point first: most rects lie elsewhere, and the other checks
        // are calls.
        if (n.graphicBegin == n.graphicEnd || !n.rect || !frame.screenRect().contains(point)) return;
        const GraphicRaycaster* caster = nodes_[size_t(n.owner)].caster;
        if (!caster || !caster->isActiveAndEnabled()) return;
        auto hittable = [](const Graphic* g) { return g->raycastTarget && g->isActiveAndEnabled(); };
        GameObject& o = n.transform->gameObject();
        for (uint32_t k = n.graphicBegin; k < n.graphicEnd; ++k) {
            Graphic* g = graphics_[k];
            if (!hittable(g)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(o);
            r.graphic = Ref<Graphic>(g);
            r.module = Ref<GraphicRaycaster>(const_cast<GraphicRaycaster*>(caster));
            r.name = o.name();
            r.sortingOrder = roots_[size_t(canvasIndex)].canvas->sortingOrder;
            r.depth = depth + int(k - n.graphicBegin);
            r.screenPosition = point;
            hits.push_back({std::move(r), canvasIndex, caster, &o});
        }
    };
    visitFresh(collect, [&] {
        hits.clear();
        answerRects_.clear();
        answerRoots_.clear();
    });
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.result.depth > b.result.depth;
    });
    answerTargets_.resize(graphics_.size());
    for (size_t k = 0; k < graphics_.size(); ++k) answerTargets_[k] = graphics_[k]->raycastTarget;
    answerPointX_ = bitsOf(point.x);
    answerPointY_ = bitsOf(point.y);
    answerFrame_ = world_->frameCount();
    answerStamp_ = world_->structureStamp();
    answerKept_ = true;
    return answer(only);
}

std::vector<Canvas*> UiRegistry::rootCanvases() {
    visitFresh([](int, const Node&, const RectPlacement&, int) {}, [] {});
    std::vector<Canvas*> out;
    for (const Root& r : roots_) out.push_back(r.canvas);
    // Back to front: a lower sorting order first, then the earlier in the scene.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> UiRegistry::graphicsInDrawOrder() {
    std::vector<Graphic*> out;
    graphicsInDrawOrder(out);
    return out;
}

void UiRegistry::graphicsInDrawOrder(std::vector<Graphic*>& out) {
    out.clear();
    visitFresh([](int, const Node&, const RectPlacement&, int) {}, [] {});
    // Back to front as rootCanvases() orders them.
    drawOrder_.clear();
    for (const Root& r : roots_) drawOrder_.push_back(&r);
    // An insertion sort, stable like rootCanvases()'s, on the few canvases
    // there are, and without the buffer a stable sort borrows.
    for (size_t i = 1; i < drawOrder_.size(); ++i)
        for (size_t j = i; j > 0 && drawOrder_[j]->canvas->sortingOrder < drawOrder_[j - 1]->canvas->sortingOrder; --j)
            std::swap(drawOrder_[j], drawOrder_[j - 1]);
    for (const Root* root : drawOrder_)
        for (uint32_t i = root->nodeBegin; i < root->nodeEnd; ++i) {
            const Node& n = nodes_[i];
            for (uint32_t k = n.graphicBegin; k < n.graphicEnd; ++k)
                if (graphics_[k]->isActiveAndEnabled()) out.push_back(graphics_[k]);
        }
}

}  // namespace engine
