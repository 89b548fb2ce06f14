/*
 * Holds the registered canvases and graphics and turns them into laid-out rects, a draw list and
 * raycast answers. Layout requests gather in dirty_ until UpdateCanvases, called in the layout
 * phase or by FillDrawList, fits the canvases and then works through the queue. Drawing walks the
 * hierarchy down from each sorting canvas, while raycasts scan the flat graphic list and rank hits
 * with DrawsOver, so both must keep the same idea of order. The lists hold Refs that can become
 * null, so loops test them before use.
 */
#include "platform/engine/ui/CanvasModule.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/HierarchyOrder.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {

CanvasModule& CanvasModule::Get() {
    return Engine::Current().Module<CanvasModule>();
}

CanvasModule* CanvasModule::Find() {
    return Engine::Exists() ? Engine::Current().FindModule<CanvasModule>() : nullptr;
}
namespace {

// The linear search keeps entries unique, so registering twice or queueing a root again before it
// is rebuilt adds nothing.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (auto& r : list)
        if (r.get() == &item) return;
    list.emplace_back(&item);
}

// Entries whose object is already gone are dropped along the way, so each removal also tidies the
// list.
template <class T>
void RemoveAndPrune(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

// Position among the object's components, used to break a tie between two graphics on one object.
int ComponentIndex(const Component& c) {
    auto& all = c.gameObject()->components();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == &c) return static_cast<int>(i);
    return 0;
}

// True when `a` draws over `b`.
bool DrawsOver(const Graphic& a, const Graphic& b) {
    // Both graphics must have a canvas here; Hits rejects those without one before they are
    // compared.
    const Canvas* ca = a.canvas()->sortingCanvas();
    const Canvas* cb = b.canvas()->sortingCanvas();
    if (ca != cb) {
        // Sorting order outranks hierarchy: a canvas at 5 covers one at 3 wherever they sit in the
        // tree. Only equal orders fall back to hierarchy.
        if (ca->sortingOrder() != cb->sortingOrder()) return ca->sortingOrder() > cb->sortingOrder();
        return HierarchyOrder::Compare(ca->gameObject(), cb->gameObject()) > 0;
    }
    int h = HierarchyOrder::Compare(a.gameObject(), b.gameObject());
    if (h != 0) return h > 0;
    // The later component wins, matching Walk, which emits an object's graphics in component
    // order.
    return ComponentIndex(a) > ComponentIndex(b);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void CanvasModule::FillDrawList(DrawList& out) {
    // Must come first, since the draw list copies world corners out of the rects.
    UpdateCanvases();
    BuildDrawList(out);
}

void CanvasModule::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Layout) UpdateCanvases();
}

void CanvasModule::Register(Canvas& canvas) {
    AddOnce(canvases_, canvas);
}
void CanvasModule::Unregister(Canvas& canvas) {
    RemoveAndPrune(canvases_, canvas);
}
void CanvasModule::Register(Graphic& graphic) {
    AddOnce(graphics_, graphic);
}
void CanvasModule::Unregister(Graphic& graphic) {
    RemoveAndPrune(graphics_, graphic);
}

void CanvasModule::QueueLayout(RectTransform& root, bool forBelow) {
    // Asked while it is being rebuilt: its own sizes are being set now, but an object below it that
    // changed size after its parent was placed needs the parent placed once more, in the next pass.
    if (rebuilding_.get() == &root) {
        // Only a flag is set here; RunLayout queues the root again once the current rebuild has
        // returned.
        if (forBelow) rebuildAgain_ = true;
        return;
    }
    AddOnce(dirty_, root);
}

void CanvasModule::UpdateCanvases() {
    // Indexing instead of iterators stays valid if the list grows during the loop.
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* c = canvases_[i]) c->FitToScreen();
    RunLayout();
}

void CanvasModule::RunLayout() {
    // A rebuild can resize nested groups that then ask for one of their own; a few passes settle it.
    constexpr int kMaxPasses = 4;
    // Whatever is still dirty after the last pass stays queued for the next call. A root that asks
    // again in every pass is rebuilt four times here, then waits.
    for (int pass = 0; pass < kMaxPasses && !dirty_.empty(); ++pass) {
        // After the swap, requests made during a rebuild land in dirty_ and not in the list being
        // iterated.
        batch_.swap(dirty_);
        dirty_.clear();
        for (auto& root : batch_) {
            // Inactive roots are dropped, not kept, so they need queueing again once they become
            // active.
            if (!root || !root->gameObject()->activeInHierarchy()) continue;
            rebuilding_ = root;
            rebuildAgain_ = false;
            LayoutRebuilder::Rebuild(*root);
            // The root is tested again because the rebuild may have destroyed it.
            if (rebuildAgain_ && root) AddOnce(dirty_, *root);
        }
        // Without this reset, QueueLayout would go on treating the last root as being rebuilt and
        // ignore its requests.
        rebuilding_ = nullptr;
        batch_.clear();
    }
}

// ---- drawing ----

void CanvasModule::BuildDrawList(DrawList& out) {
    out.Clear();
    sortedScratch_.clear();
    for (auto& ref : canvases_) {
        Canvas* c = ref;
        // Canvases that sort under another canvas are left out; Walk reaches them as part of that
        // canvas's subtree.
        if (c && c->isActiveAndEnabled() && c->sortingCanvas() == c) sortedScratch_.push_back(c);
    }
    // Ascending, so later entries draw over earlier ones: the reverse of DrawsOver by the same two
    // keys.
    std::sort(sortedScratch_.begin(), sortedScratch_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return HierarchyOrder::Compare(a->gameObject(), b->gameObject()) < 0;
    });
    for (Canvas* c : sortedScratch_) {
        GameObject* go = c->gameObject();
        // Starts from the parent's state because Walk enters the canvas object itself; starting
        // from the object would apply its own effects twice.
        InheritedState state = go->parent() ? InheritedState::Of(*go->parent()) : InheritedState{};
        Walk(*go, state, c->sortingOrder(), out, true);
    }
    sortedScratch_.clear();
}

// Depth first, parent before children and siblings by index, which gives the back-to-front order.
// The state is passed by value, so what Enter changes for one object reaches its subtree but not
// its siblings.
void CanvasModule::Walk(GameObject& go, InheritedState state, int order, DrawList& out, bool canvasRoot) {
    if (!go.activeSelf()) return;
    // The starting canvas is exempt from this check; otherwise an overriding canvas would return
    // here in its own turn too and not be drawn.
    if (!canvasRoot)
        if (auto* c = go.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting())
            return;  // drawn in its own turn
    state.Enter(go);
    for (auto& component : go.components())
        if (auto* g = dynamic_cast<const Graphic*>(component.get()); g && g->isActiveAndEnabled())
            Emit(*g, state, order, out);
    for (int i = 0; i < go.childCount(); ++i) Walk(*go.GetChild(i), state, order, out, false);
}

void CanvasModule::Emit(const Graphic& g, const InheritedState& state, int order, DrawList& out) {
    auto* rt = g.rectTransform();
    if (!rt) return;
    Color color = Multiply(g.color(), g.tint());
    // The alphas multiply: colour 1, tint 0.5 and an inherited 0.5 give 0.25. At zero no item is
    // made, though Hits has no such alpha test.
    color.a *= state.alpha;
    if (color.a <= 0) return;
    if (state.clipped &&
        (state.clip.width <= 0 || state.clip.height <= 0 || !state.clip.Overlaps(rt->WorldRect())))
        return;
    DrawItem& item = out.Add();
    item.object = g.gameObject();
    if (Canvas* canvas = g.canvas())
        item.worldSpace = canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace;
    item.sortingOrder = order;
    item.corners = rt->GetWorldCorners();
    item.color = color;
    item.inheritedAlpha = state.alpha;
    item.clipped = state.clipped;
    item.clip = state.clip;
    const Transform& t = g.transform();
    // Transforming the origin and two unit steps captures rotation and scale as vectors: at scale
    // 2 without rotation, axisX is (2, 0).
    item.origin = t.TransformPoint({0, 0}).xy();
    item.axisX = t.TransformPoint({1, 0}).xy() - item.origin;
    item.axisY = t.TransformPoint({0, 1}).xy() - item.origin;
    if (const UiMaterial* m = g.materialOrNull()) {
        item.hasMaterial = true;
        item.material = *m;
    }
    // Runs last, with the shared fields already filled in.
    g.Populate(item);
}

// ---- raycasts ----

ScreenToWorld CanvasModule::WorldCameraForRaycasts() const {
    if (worldCamera_) return worldCamera_;
    // As they are drawn: through the main camera.
    const Camera* main = Camera::main();
    if (!main) return {};
    // Held for one raycast only; a single pointer keeps the function from allocating.
    return [main](Vec2 p) { return main->ScreenToWorldPoint({p.x, p.y, 0}).xy(); };
}

bool CanvasModule::Hits(const Graphic& g, Vec2 screenPoint, const ScreenToWorld& worldCamera) const {
    if (!g.raycastTarget() || !g.isActiveAndEnabled()) return false;
    auto* rt = g.rectTransform();
    Canvas* canvas = g.canvas();
    if (!rt || !canvas || !canvas->isActiveAndEnabled()) return false;
    const Canvas* root = canvas->rootCanvas();
    const ScreenToWorld* camera = nullptr;
    if (root->renderMode() == RenderMode::WorldSpace) {
        // Without a map from screen to world, graphics on world-space canvases cannot be hit.
        if (!worldCamera) return false;
        camera = &worldCamera;
    }
    Vec2 local;
    if (!rt->ContainsScreenPoint(screenPoint, camera ? *camera : ScreenToWorld{})) return false;
    rt->ScreenPointToLocalPoint(screenPoint, local, camera ? *camera : ScreenToWorld{});
    if (!g.IsRaycastLocationValid(local)) return false;
    InheritedState state = InheritedState::Of(*g.gameObject());
    // The clip is tested in the space the canvas is laid out in, so the raw screen point serves
    // for canvases that are not world-space.
    Vec2 world = camera ? (*camera)(screenPoint) : screenPoint;
    return state.blocksRaycasts && state.ClipContains(world);
}

bool CanvasModule::Raycast(Vec2 screenPoint, RaycastResult& top) const {
    // One scan that keeps the topmost hit so far, with no list to build or sort.
    const Graphic* best = nullptr;
    const ScreenToWorld worldCamera = WorldCameraForRaycasts();
    for (auto& ref : graphics_) {
        const Graphic* g = ref;
        if (g && Hits(*g, screenPoint, worldCamera) && (!best || DrawsOver(*g, *best))) best = g;
    }
    if (!best) {
        top = {};
        return false;
    }
    top.gameObject = best->gameObject();
    top.graphic = const_cast<Graphic*>(best);
    top.sortingOrder = best->canvas()->effectiveSortingOrder();
    top.screenPosition = screenPoint;
    return true;
}

void CanvasModule::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    out.clear();
    const ScreenToWorld worldCamera = WorldCameraForRaycasts();
    for (auto& ref : graphics_) {
        const Graphic* g = ref;
        if (!g || !Hits(*g, screenPoint, worldCamera)) continue;
        out.push_back(
            {g->gameObject(), const_cast<Graphic*>(g), g->canvas()->effectiveSortingOrder(), screenPoint});
    }
    // DrawsOver as the comparison puts the topmost hit first.
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return DrawsOver(*a.graphic, *b.graphic);
    });
}

}  // namespace engine
