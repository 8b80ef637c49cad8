/*
 * Describes a UI tree as plain values and builds the GameObjects from it later. The chained
 * methods only record closures: those from With() run before the object's children are built,
 * those from Then() after. Build() replays them through BuildInto() and leaves the node unchanged,
 * so one node can be built more than once. The functions in `ui` make the canvas to build under
 * and put together larger nodes from the same calls.
 */
#include "engine/ui/UiNode.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

namespace {
// Needs an object made with a RectTransform, as BuildInto() makes them; the pointer is not tested.
RectTransform& Rt(GameObject& go) {
    return *go.transformAs<RectTransform>();
}
}  // namespace

UiNode::UiNode(std::string n) : name(std::move(n)) {}

// Steps run in the order they were added, so one that reads a component must follow the one that
// adds it. They run long after the call that made them has returned, so capture by value.
UiNode& UiNode::With(std::function<void(GameObject&)> step) {
    steps.push_back(std::move(step));
    return *this;
}
// By the time these run, the children exist and all With() steps are done, so a step may look up
// children by name or use a component added later in the chain.
UiNode& UiNode::Then(std::function<void(GameObject&)> step) {
    after.push_back(std::move(step));
    return *this;
}

UiNode& UiNode::Anchor(vec2 both) {
    return Anchor(both, both);
}
UiNode& UiNode::Anchor(vec2 lo, vec2 hi) {
    return With([lo, hi](GameObject& go) { Rt(go).SetAnchors(lo, hi); });
}
UiNode& UiNode::Pivot(vec2 p) {
    return With([p](GameObject& go) { Rt(go).SetPivot(p); });
}
UiNode& UiNode::Pos(float x, float y) {
    return With([x, y](GameObject& go) { Rt(go).SetAnchoredPosition({x, y}); });
}
UiNode& UiNode::Size(float w, float h) {
    return With([w, h](GameObject& go) { Rt(go).SetSizeDelta({w, h}); });
}
UiNode& UiNode::Stretch(float l, float b, float r, float t) {
    return With([=](GameObject& go) { Rt(go).Stretch(l, b, r, t); });
}
UiNode& UiNode::Scale(float s) {
    return With([s](GameObject& go) { go.transform()->SetLocalScale(vec3(s)); });
}
UiNode& UiNode::Active(bool a) {
    // Recorded with Then(), so the object is switched off only after its components and children
    // have been made.
    return Then([a](GameObject& go) { go.SetActive(a); });
}

UiNode& UiNode::Panel(vec4 color, std::shared_ptr<const Sprite> sprite, Image::Type type) {
    return With([=](GameObject& go) {
        auto* img = go.AddComponent<Image>();
        img->color = color;
        img->type = type;
        if (sprite) img->SetSprite(sprite);
    });
}
UiNode& UiNode::Picture(std::shared_ptr<const Sprite> sprite, bool preserveAspect) {
    return With([=](GameObject& go) {
        auto* img = go.AddComponent<Image>();
        img->type = Image::Type::Simple;
        img->preserveAspect = preserveAspect;
        img->SetSprite(sprite);
    });
}
UiNode& UiNode::Label(std::string text, int fontSize, vec4 color, TextAnchor alignment, bool wrap) {
    return With([=](GameObject& go) {
        auto* t = go.AddComponent<Text>();
        t->SetText(text);
        t->fontSize = fontSize;
        t->color = color;
        t->alignment = alignment;
        t->horizontalOverflow = wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow;
        // Labels rarely catch touches themselves; a button beneath them does.
        t->raycastTarget = false;
    });
}
UiNode& UiNode::Button(std::function<void()> onClick) {
    return With([onClick](GameObject& go) {
        // The qualifier is needed because inside UiNode the bare name means this method.
        auto* b = go.AddComponent<eng::Button>();
        // An empty std::function throws when it is called, so none is registered.
        if (onClick) b->onClick.Add(onClick);
    });
}
UiNode& UiNode::Group(float alpha, bool interactable, bool blocks) {
    return With([=](GameObject& go) {
        auto* g = go.AddComponent<CanvasGroup>();
        g->alpha = alpha;
        g->interactable = interactable;
        g->blocksRaycasts = blocks;
    });
}
UiNode& UiNode::NoRaycast() {
    // Runs after the With() steps, so it also reaches a Label() or Panel() written later in the
    // chain. The children's graphics are left as they are.
    return Then([](GameObject& go) {
        for (auto* g : go.GetComponents<Graphic>()) g->raycastTarget = false;
    });
}
UiNode& UiNode::Mask() {
    return With([](GameObject& go) { go.AddComponent<RectMask>(); });
}
// One padding value serves all four sides. The width settings keep the component's defaults, which
// is why ScrollList() sets them in a step of its own.
UiNode& UiNode::Vertical(float spacing, float padding, bool controlHeight) {
    return With([=](GameObject& go) {
        auto* v = go.AddComponent<VerticalLayoutGroup>();
        v->spacing = spacing;
        v->padding = {padding, padding, padding, padding};
        v->childControlHeight = controlHeight;
        v->childForceExpandHeight = false;
    });
}
UiNode& UiNode::Horizontal(float spacing, float padding, bool controlWidth) {
    return With([=](GameObject& go) {
        auto* h = go.AddComponent<HorizontalLayoutGroup>();
        h->spacing = spacing;
        h->padding = {padding, padding, padding, padding};
        h->childControlWidth = controlWidth;
        h->childForceExpandWidth = false;
    });
}
UiNode& UiNode::Fit(bool width, bool height) {
    return With([=](GameObject& go) {
        auto* f = go.AddComponent<ContentSizeFitter>();
        using M = ContentSizeFitter::FitMode;
        f->horizontalFit = width ? M::PreferredSize : M::Unconstrained;
        f->verticalFit = height ? M::PreferredSize : M::Unconstrained;
    });
}
UiNode& UiNode::Preferred(float w, float h) {
    return With([=](GameObject& go) {
        auto* e = go.AddComponent<LayoutElement>();
        e->preferredWidth = w;
        e->preferredHeight = h;
    });
}

// The child is taken by value, so changing the original node afterwards does not alter this tree.
// Children are built in the order they were added.
UiNode& UiNode::Child(UiNode child) {
    children.push_back(std::move(child));
    return *this;
}
UiNode& UiNode::Children(std::vector<UiNode> more) {
    for (auto& c : more) children.push_back(std::move(c));
    return *this;
}

GameObject* UiNode::Build(Transform* parent) const {
    // Hooks of the new components run once the whole tree exists.
    Runtime::ConstructionScope scope(Runtime::Current());
    // The recursion goes through BuildInto() and not Build(), so a single scope spans the whole
    // tree.
    return BuildInto(parent);
}

// `parent` may be null for a root, which then keeps the layer it was created with. A child copies
// its parent's layer when it is created: a layer set in the parent's With() step is passed down,
// one set in Then() comes too late for the children.
GameObject* UiNode::BuildInto(Transform* parent) const {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    if (parent != nullptr) go->SetLayer(parent->gameObject()->layer());
    for (const auto& s : steps) s(*go);
    for (const auto& c : children) c.BuildInto(go->transform());
    for (const auto& s : after) s(*go);
    return go;
}

namespace ui {

GameObject* CreateCanvas(const std::string& name) {
    GameObject* canvas = GameObject::Create<RectTransform>(name);
    // Nodes built under this canvas take the layer over from it in BuildInto().
    canvas->SetLayer(5);
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 1024};
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    scaler->referencePixelsPerUnit = 100;
    // Made only when none is current, so a further canvas does not add a second event system.
    if (EventSystem::current() == nullptr) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return canvas;
}

// Builds list > Viewport > Content, with the items inside Content. The last step finds the two
// inner objects by these names, so a name must be changed in both places.
UiNode ScrollList(std::string name, std::vector<UiNode> items, float spacing, float padding) {
    UiNode content("Content");
    // Anchored along the viewport's top edge with the pivot at the top, so the content grows
    // downwards from zero height as Fit() follows the items. The width comes from the anchors,
    // hence Fit(false, ...).
    content.Anchor({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Pos(0, 0)
        .Size(0, 0)
        .Vertical(spacing, padding, true)
        .Fit(false, true);
    // Must come after Vertical(), whose step adds the group that is looked up here.
    content.With([](GameObject& go) {
        auto* v = go.GetComponent<VerticalLayoutGroup>();
        v->childControlWidth = true;
        v->childForceExpandWidth = true;
    });
    content.Children(std::move(items));
    UiNode viewport("Viewport");
    // The viewport's own image only catches drags between items; it is not drawn.
    viewport.Stretch().Mask().Panel(vec4(1, 1, 1, 0)).Child(std::move(content));
    UiNode list(std::move(name));
    list.With([](GameObject& go) { go.AddComponent<ScrollRect>()->horizontal = false; })
        .Child(std::move(viewport))
        .Then([](GameObject& go) {
            // The viewport and the content are children, which do not exist yet when the With()
            // step adds the ScrollRect.
            auto* sr = go.GetComponent<ScrollRect>();
            auto* vp = go.transform()->Find("Viewport");
            sr->SetViewport(dynamic_cast<RectTransform*>(vp));
            sr->SetContent(dynamic_cast<RectTransform*>(vp->Find("Content")));
        });
    return list;
}

// `multiLine` decides three things together: where the text is anchored, whether the Text child
// wraps and which line type the field gets. Keep them in step, or a single-line field could wrap
// its text.
UiNode TextInput(std::string name, std::string placeholder, int fontSize, bool multiLine,
                 int characterLimit) {
    UiNode field(std::move(name));
    TextAnchor anchor = multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;
    // The panel is there to catch the touches for the field, since Label() turns raycastTarget off
    // for both texts on top of it.
    field.Panel(vec4(1))
        .Child(UiNode("Placeholder")
                   .Stretch(16, 8, 16, 8)
                   .Label(placeholder, fontSize, vec4(0.5f, 0.5f, 0.5f, 1), anchor))
        .Child(UiNode("Text")
                   .Stretch(16, 8, 16, 8)
                   .Label("", fontSize, vec4(0.134f, 0.134f, 0.134f, 1), anchor, multiLine))
        .With([=](GameObject& go) {
            auto* f = go.AddComponent<InputField>();
            f->lineType =
                multiLine ? InputField::LineType::MultiLineNewline : InputField::LineType::SingleLine;
            f->characterLimit = characterLimit;
        })
        .Then([](GameObject& go) {
            // The field was added before its children existed, so the links to them are made here.
            // Both names must match the child nodes above, as the results of Find() are used
            // without a test.
            auto* f = go.GetComponent<InputField>();
            f->SetTextComponent(go.transform()->Find("Text")->gameObject()->GetComponent<Text>());
            f->SetPlaceholder(go.transform()->Find("Placeholder")->gameObject()->GetComponent<Text>());
            // Hands the field its own text again, so the content stays the same. It comes last so
            // that both components are already linked when SetText() runs.
            f->SetText(f->text());
        });
    return field;
}

}  // namespace ui

}  // namespace eng
