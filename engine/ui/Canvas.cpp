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
    root->SetAsCanvasRoot({0, 0, screen.x / scale, screen.y / scale}, scale);
    // Sizes that depend on children (fitted lists, wrapped labels) settle in a second pass after the
    // tree changed shape.
    std::uint64_t version = runtime().hierarchyVersion();
    int passes = version != laidOutVersion ? 2 : 1;
    laidOutVersion = version;
    for (int i = 0; i < passes; ++i) {
        drawOrder.clear();
        LayoutNode(*root, Inherited{1, false, {}});
    }
}

void Canvas::LayoutNode(RectTransform& rt, const Inherited& parentState) {
    GameObject* go = rt.gameObject();
    Inherited in = parentState;
    for (auto* g : go->GetComponents<CanvasGroup>())
        in.alpha = g->ignoreParentGroups ? g->alpha : in.alpha * g->alpha;
    if (go->GetComponent<RectMask>() != nullptr) {
        UiRect r = rt.screenRect();
        in.clip = in.hasClip ? in.clip.Intersect(r) : r;
        in.hasClip = true;
    }
    for (auto* g : go->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        Graphic::DrawState s{this, in.alpha, in.hasClip, in.clip, scale, refPixelsPerUnit};
        // The mask's own graphic is not clipped by itself.
        if (go->GetComponent<RectMask>() != nullptr)
            s.hasClip = parentState.hasClip, s.clip = parentState.clip;
        g->SetDrawState(s);
        drawOrder.push_back(g);
    }
    for (auto& c : go->allComponents())
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get()); lc != nullptr && !c->IsDestroyRequested())
            lc->SetLayoutChildren(rt);
    // A child's frame maps to the screen through this element's scale and offset.
    vec2 s = rt.screenScale();
    vec2 offset = rt.screenOffset();
    UiRect mine = rt.rectInParent();
    for (auto* child : rt.children()) {
        auto* crt = dynamic_cast<RectTransform*>(child);
        if (crt == nullptr || !crt->gameObject()->activeSelf() || crt->IsDestroyRequested()) continue;
        crt->ComputeLayout(mine, s, offset);
        bool fitted = false;
        for (auto& c : crt->gameObject()->allComponents())
            if (auto* sc = dynamic_cast<ILayoutSelfController*>(c.get());
                sc != nullptr && !c->IsDestroyRequested()) {
                sc->SetLayoutSelf(*crt);
                fitted = true;
            }
        if (fitted) crt->ComputeLayout(mine, s, offset);
        LayoutNode(*crt, in);
    }
}

const UiMesh& Canvas::BuildMesh() {
    UpdateLayout();
    frameMesh.Clear();
    for (auto* g : drawOrder) g->Populate(frameMesh);
    return frameMesh;
}

}  // namespace eng
