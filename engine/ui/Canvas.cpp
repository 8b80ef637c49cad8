/*
 * Keeps a list of enabled canvases and turns each one's element tree into a mesh. BuildMesh runs
 * UpdateLayout, which sizes the root from the screen and walks down through LayoutNode; the walk
 * gives each graphic its draw state and appends it to `drawOrder`, from which the mesh is then
 * filled. A parent's frame must be settled before its children are computed, as theirs are derived
 * from it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
std::uint64_t nextOrder = 0;
}  // namespace

RectTransform* Canvas::rectTransform() const {
    return gameObject()->transformAs<RectTransform>();
}

// The order number is taken at each enabling, so a canvas switched off and on again goes behind no
// other of equal sortingOrder: it draws last among them.
void Canvas::OnEnable() {
    CanvasRenderer::EnsureRegistered();
    order = nextOrder++;
    Registry().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Registry(), this);
}
void Canvas::OnDestroy() {
    std::erase(Registry(), this);
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    for (auto* c : Registry()) {
        // A canvas inside another canvas is drawn as part of the outer one.
        auto* parent = c->gameObject()->parentObject();
        // The search starts at the parent, so that the canvas does not find itself.
        if (parent != nullptr && parent->GetComponentInParent<Canvas>() != nullptr) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order < b->order;
    });
    return out;
}

void Canvas::UpdateLayout() {
    auto* root = rectTransform();
    if (root == nullptr) return;
    vec2 screen{static_cast<float>(std::max(1, Screen::width())),
                static_cast<float>(std::max(1, Screen::height()))};
    auto* scaler = GetComponent<CanvasScaler>();
    scale = scaler != nullptr ? scaler->ScaleFactorFor(screen) : 1.0f;
    refPixelsPerUnit = scaler != nullptr ? scaler->referencePixelsPerUnit : 100.0f;
    // The root is measured in canvas units: a 1920 x 1080 screen at scale 2 gives 960 x 540.
    root->SetAsCanvasRoot({0, 0, screen.x / scale, screen.y / scale}, scale);
    // Sizes that depend on children (fitted lists, wrapped labels) settle in a second pass after the
    // tree changed shape.
    std::uint64_t version = runtime().hierarchyVersion();
    int passes = version != laidOutVersion ? 2 : 1;
    laidOutVersion = version;
    for (int i = 0; i < passes; ++i) {
        // Each pass lists the graphics anew; without this a second pass would list them twice.
        drawOrder.clear();
        LayoutNode(*root, Inherited{1, false, {}});
    }
}

void Canvas::LayoutNode(RectTransform& rt, const Inherited& parentState) {
    const RectTransform::Parts& parts = rt.parts();
    Inherited in = parentState;
    // Alphas multiply down the tree, 0.5 under 0.5 giving 0.25, while a group that ignores its
    // parents starts again from its own. `in` is a copy, so siblings are not affected.
    for (auto* g : parts.groups) in.alpha = g->ignoreParentGroups ? g->alpha : in.alpha * g->alpha;
    if (parts.mask) {
        UiRect r = rt.screenRect();
        in.clip = in.hasClip ? in.clip.Intersect(r) : r;
        in.hasClip = true;
    }
    for (auto* g : parts.graphics) {
        if (!g->enabled() || g->IsDestroyRequested()) continue;
        // A mask's own graphic is clipped by the masks above it, not by itself.
        Graphic::DrawState s{this,
                             in.alpha,
                             parts.mask ? parentState.hasClip : in.hasClip,
                             parts.mask ? parentState.clip : in.clip,
                             scale,
                             refPixelsPerUnit};
        g->SetDrawState(s);
        drawOrder.push_back(g);
    }
    // Controllers place the children before the loop below computes their frames.
    for (auto* lc : parts.controllers) lc->SetLayoutChildren(rt);
    // A child's frame maps to the screen through this element's scale and offset.
    vec2 s = rt.screenScale();
    vec2 offset = rt.screenOffset();
    UiRect mine = rt.rectInParent();
    for (auto* child : rt.children()) {
        auto* crt = dynamic_cast<RectTransform*>(child);
        // Skipping a child skips its whole subtree, for layout and drawing alike.
        if (crt == nullptr || !crt->gameObject()->activeSelf() || crt->IsDestroyRequested()) continue;
        crt->ComputeLayout(mine, s, offset);
        const auto& self = crt->parts().selfControllers;
        if (!self.empty()) {
            for (auto* sc : self) sc->SetLayoutSelf(*crt);
            // Its own controllers may have changed its size, so the frame is computed again before
            // its children use it.
            crt->ComputeLayout(mine, s, offset);
        }
        crt->ComputeTurn(rt);
        LayoutNode(*crt, in);
    }
}

// The renderer may call this again in one frame when the glyph atlas grows, so the mesh is rebuilt
// from empty; the next call overwrites what the returned reference shows.
const UiMesh& Canvas::BuildMesh() {
    UpdateLayout();
    frameMesh.Clear();
    for (auto* g : drawOrder) {
        std::size_t first = frameMesh.vertices().size();
        g->Populate(frameMesh);
        // Quads are made upright in the layout's frame and turned with their element afterwards.
        if (auto* rt = g->rectTransform(); rt != nullptr && rt->isTurned())
            frameMesh.TransformVertices(first, rt->screenTurn());
    }
    return frameMesh;
}

}  // namespace eng
