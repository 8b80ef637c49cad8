/*
 * Takes a snapshot of the active RectTransform objects under the canvases and tells which of them
 * a touch reaches. Elements() updates each layout, walks the tree through Describe() and then runs
 * MarkCollisions() over the whole list, so a collision with a neighbour is known only there and
 * not in the single element ReceiverAt() returns. The touch queries also update the layouts first,
 * then let EventSystem::Raycast() find the graphic and PressTarget() the object that takes the
 * press. An Element holds copied values beside its handle, so its rectangle can be older than the
 * object it names.
 */
#include "engine/ui/UiAutomation.h"

#include <cmath>
#include <cstdio>

#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
// Climbs from `go` and stops at the first component that settles the question: an enabled
// Selectable answers with its own IsInteractable(), another enabled handler with the CanvasGroup
// state at its object. A disabled Selectable is passed over, so a handler further up can still
// decide.
bool ReachesHandler(GameObject* go) {
    for (GameObject* at = go; at != nullptr; at = at->parentObject()) {
        for (auto& c : at->allComponents()) {
            if (auto* s = dynamic_cast<Selectable*>(c.get())) {
                if (s->isActiveAndEnabled()) return s->IsInteractable();
                continue;
            }
            bool handler = dynamic_cast<IPointerDownHandler*>(c.get()) != nullptr ||
                           dynamic_cast<IPointerClickHandler*>(c.get()) != nullptr;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // A handler that is no Behaviour has no enabled flag to ask, so it counts as enabled.
            if (handler && (b == nullptr || b->isActiveAndEnabled())) return CanvasGroup::Of(at).interactable;
        }
    }
    return false;
}

// The object a press starting on `go` goes to, as the event system picks it: the first one from `go`
// up with an enabled press or click handler.
GameObject* PressTarget(GameObject* go) {
    for (; go != nullptr; go = go->parentObject())
        for (auto& c : go->allComponents()) {
            bool handler = dynamic_cast<IPointerDownHandler*>(c.get()) != nullptr ||
                           dynamic_cast<IPointerClickHandler*>(c.get()) != nullptr;
            // A handler about to be destroyed is passed over, and the press falls to the next one
            // on this object or above it.
            if (!handler || c->IsDestroyRequested()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b != nullptr && !b->isActiveAndEnabled())
                continue;
            return go;
        }
    return nullptr;
}

// Rounds to the nearest whole pixel, halves away from zero: 12.5 becomes "13".
std::string Pixels(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    // With an outer left edge at 10, an inner one at 9 still passes and one at 8.5 does not. Equal
    // rectangles count as inside.
    constexpr float slack = 1;  // rounded glyph positions
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
           inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

// The panel or button face a text is drawn on: the nearest object above it that draws an image.
const Image* Backing(GameObject* go) {
    // The search starts at the parent, so an image on the text's own object does not count. Nearly
    // transparent images are skipped too, such as the viewport image that ui::ScrollList() makes,
    // and the next visible face is taken.
    for (GameObject* at = go->parentObject(); at != nullptr; at = at->parentObject())
        if (const auto* image = at->GetComponent<Image>();
            image != nullptr && image->isActiveAndEnabled() && image->color.a > 0.01f)
            return image;
    return nullptr;
}

// Where a text's lines are drawn, in screen pixels.
UiRect Ink(Text& text) {
    // The layout's origin is measured from the box's bottom-left corner: a box at (100, 50) with
    // origin (8, 4) puts the ink at (108, 54). The caller must have checked Shows(), because
    // rectTransform() is used here without a test.
    const TextLayout::Result& layout = text.layout();
    const UiRect box = text.rectTransform()->screenRect();
    return {box.x + layout.origin.x, box.y + layout.origin.y, layout.size.x, layout.size.y};
}

bool Shows(const Text& text) {
    return !text.text().empty() && text.rectTransform() != nullptr && text.font != nullptr;
}

// Returns the first reason found, and the order matters: `fits` is also false for dropped lines
// and cut words, so testing it earlier would hide those behind a plain message about size.
std::string Misfit(Text& text) {
    if (!Shows(text)) return {};
    const TextLayout::Result& layout = text.layout();
    const UiRect box = text.rectTransform()->screenRect();
    // `lines` holds only what is shown, so the total is the sum: 3 lines kept and 2 dropped read
    // "shows 3 of its 5 lines".
    if (layout.droppedLines > 0)
        return "shows " + std::to_string(layout.lines.size()) + " of its " +
               std::to_string(layout.lines.size() + layout.droppedLines) + " lines";
    for (const auto& line : layout.lines)
        if (line.cut) return "a word is cut: it is wider than its " + Pixels(box.width) + " px box";
    if (!layout.fits)
        return "needs " + Pixels(layout.size.x) + "x" + Pixels(layout.size.y) + " px in a box of " +
               Pixels(box.width) + "x" + Pixels(box.height);
    const UiRect ink = Ink(text);
    if (const Image* backing = Backing(text.gameObject());
        backing != nullptr && backing->rectTransform() != nullptr &&
        !Inside(ink, backing->rectTransform()->screenRect()))
        return "runs out of " + backing->gameObject()->GetName();
    // A list row's text may lie past the list's visible part; the list clips it as it scrolls.
    const UiRect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (text.clipRect() == nullptr && !Inside(ink, screen)) return "runs off the screen";
    return {};
}

// The first name of a path below the canvas: the screen, popup or bar an element belongs to.
std::string_view RootOf(std::string_view path) {
    // In "Canvas/Shop/Buy" the slashes are at 6 and 11, which gives "Canvas/Shop". With a single
    // slash the second search finds nothing and the whole path is kept. The result is a view into
    // the caller's string, which must outlive it.
    const auto first = path.find('/');
    if (first == std::string_view::npos) return path;
    return path.substr(0, path.find('/', first + 1));
}

float Area(const UiRect& r) {
    return r.width * r.height;
}

// A text that fits its box may still be drawn into a neighbour: another text, or a picture that it
// only partly covers (a picture wholly under it is its background). Only what shows counts: the part
// of a list row inside the list, pictures and texts of the same screen (a popup covers the screen
// below it).
void MarkCollisions(std::vector<UiAutomation::Element>& elements) {
    // `element` is an index into `elements`, so that vector must not grow or change order while
    // this list is in use.
    struct Drawn {
        std::size_t element;
        GameObject* object;
        UiRect rect;
        bool text;
    };
    std::vector<Drawn> drawn;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        GameObject* go = elements[i].object.Get();
        if (go == nullptr) continue;
        auto* graphic = go->GetComponent<Graphic>();
        if (graphic == nullptr || !graphic->isActiveAndEnabled() || graphic->drawnColor().a <= 0.01f)
            continue;
        auto* text = dynamic_cast<Text*>(graphic);
        if (text != nullptr && !Shows(*text)) continue;
        // A text counts with the extent of its lines and not its box: two wide boxes may overlap
        // while their words stay apart. A picture counts with its whole rectangle.
        UiRect rect = text != nullptr ? Ink(*text) : graphic->rectTransform()->screenRect();
        if (const UiRect* clip = graphic->clipRect()) rect = rect.Intersect(*clip);
        if (Area(rect) > 0) drawn.push_back({i, go, rect, text != nullptr});
    }
    for (const Drawn& a : drawn) {
        UiAutomation::Element& e = elements[a.element];
        // A reason already found by Misfit() is kept, and only texts are marked, never the picture
        // they run into.
        if (!a.text || !e.misfit.empty()) continue;
        for (const Drawn& b : drawn) {
            if (b.element == a.element || RootOf(elements[b.element].path) != RootOf(e.path)) continue;
            // A text is expected to lie on the objects it belongs to. The test goes one way only:
            // what is drawn among the text's own children is still compared.
            if (a.object->transform()->IsChildOf(b.object->transform())) continue;
            const float overlap = Area(a.rect.Intersect(b.rect));
            constexpr float touching = 2;  // square pixels of antialiased edges
            // A strip of 30 by 1 pixels has an area of 30 and counts as a collision; a corner of 1
            // by 2 does not. The background exception is for pictures only, so a text lying wholly
            // inside another text is still reported.
            if (overlap <= touching || (!b.text && Inside(a.rect, b.rect))) continue;
            e.misfit = "runs into " + elements[b.element].name + " (" + elements[b.element].path + ")";
            break;
        }
    }
}

// Expects up-to-date layouts, since the misfit and the rectangle are read as they stand. An
// enabled Text comes before an InputField on the same object, and an input field's content is not
// checked for fit. With neither, `text` stays unset and FindByText() passes the element over.
UiAutomation::Element Describe(GameObject* go, std::string path) {
    UiAutomation::Element e;
    e.name = go->GetName();
    e.path = std::move(path);
    if (auto* t = go->GetComponent<Text>(); t != nullptr && t->enabled()) {
        e.text = t->text();
        e.misfit = Misfit(*t);
    } else if (auto* f = go->GetComponent<InputField>())
        e.text = f->text();
    if (auto* rt = go->GetComponent<RectTransform>()) e.rect = rt->turnedScreenBounds();
    e.interactable = ReachesHandler(go);
    e.button = go->GetComponent<Button>() != nullptr;
    e.object = go;
    return e;
}

// Names from the canvas down, as the tree walk makes them.
std::string PathOf(GameObject* go) {
    // Built from the end: "Buy", "Shop/Buy", "Canvas/Shop/Buy". The climb stops at the first
    // parent without a RectTransform, so a plain object that holds the canvas does not appear in
    // the path.
    std::string path = go->GetName();
    for (GameObject* at = go->parentObject(); at != nullptr && at->GetComponent<RectTransform>() != nullptr;
         at = at->parentObject())
        path = at->GetName() + "/" + path;
    return path;
}

// An object is added before its children, which gives the tree order that the finders' index
// counts in. An inactive or dying object ends the walk for its whole subtree, and so does a child
// that is no RectTransform.
void Walk(RectTransform& rt, const std::string& parentPath, std::vector<UiAutomation::Element>& out) {
    GameObject* go = rt.gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
    std::string path = parentPath.empty() ? go->GetName() : parentPath + "/" + go->GetName();
    out.push_back(Describe(go, path));
    for (auto* child : rt.children())
        if (auto* crt = dynamic_cast<RectTransform*>(child)) Walk(*crt, path, out);
}

void UpdateLayouts() {
    for (auto* c : Canvas::AllCanvases()) c->UpdateLayout();
}

std::string Point(vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}
}  // namespace

std::vector<UiAutomation::Element> UiAutomation::Elements() {
    std::vector<Element> out;
    for (auto* c : Canvas::AllCanvases()) {
        c->UpdateLayout();
        if (auto* rt = c->rectTransform()) Walk(*rt, "", out);
    }
    // Has to wait until all canvases are walked, because a text may run into an element that comes
    // later in the list.
    MarkCollisions(out);
    return out;
}

// `seen++` is evaluated only when the name matches, so index 1 gives the second element of that
// name. A negative index, or one past the last match, gives nullopt. Each call builds the whole
// list anew.
std::optional<UiAutomation::Element> UiAutomation::FindByName(std::string_view name, int index) {
    int seen = 0;
    for (auto& e : Elements())
        if (e.name == name && seen++ == index) return e;
    return std::nullopt;
}

// Matches any part of the text, case included: "Play" also finds "Play again", and the index tells
// the two apart.
std::optional<UiAutomation::Element> UiAutomation::FindByText(std::string_view text, int index) {
    int seen = 0;
    for (auto& e : Elements())
        if (e.text && e.text->find(text) != std::string::npos && seen++ == index) return e;
    return std::nullopt;
}

std::optional<UiAutomation::Element> UiAutomation::ReceiverAt(vec2 screenPoint) {
    UpdateLayouts();
    Graphic* hit = EventSystem::Raycast(screenPoint);
    if (hit == nullptr) return std::nullopt;
    GameObject* target = PressTarget(hit->gameObject());
    if (target == nullptr) target = hit->gameObject();
    return Describe(target, PathOf(target));
}

// The point comes from the rectangle stored in `element`, while the object is looked up live. An
// element kept across a layout change is therefore tested at its old place, so fetch it again
// before the check.
UiAutomation::TapCheck UiAutomation::CheckTap(const Element& element) {
    TapCheck check;
    check.point = element.rect.center();
    GameObject* go = element.object.Get();
    if (go == nullptr || !go->activeInHierarchy()) return check;
    // The far edges are excluded: on a screen 1280 wide, x = 1279.5 is on it and 1280 is off.
    if (check.point.x < 0 || check.point.y < 0 || check.point.x >= static_cast<float>(Screen::width()) ||
        check.point.y >= static_cast<float>(Screen::height())) {
        check.reach = Reach::OffScreen;
        return check;
    }
    UpdateLayouts();
    const auto* graphic = go->GetComponent<Graphic>();
    const auto* rt = go->GetComponent<RectTransform>();
    // Worked out apart from the raycast, which at a masked point may hit nothing or some other
    // graphic. Either way the answer must be OutsideMask, not Nothing or Covered.
    const bool clipped = graphic != nullptr && rt != nullptr && graphic->clipRect() != nullptr &&
                         !graphic->clipRect()->Contains(rt->Unturn(check.point));
    Graphic* hit = EventSystem::Raycast(check.point);
    if (hit == nullptr) {
        check.reach = clipped ? Reach::OutsideMask : Reach::Nothing;
        return check;
    }
    GameObject* landed = hit->gameObject();
    GameObject* target = PressTarget(go);
    GameObject* receiver = PressTarget(landed);
    // Filled in for a tap that reaches its element as well, so its presence alone does not mean
    // failure; `reach` tells that.
    check.receiver = ReceiverAt(check.point);
    const bool onOrInside = landed->transform()->IsChildOf(go->transform());
    // For a button's label the target is the button, and a hit on the button's face leads to the
    // same object. The null test is needed because two unrelated graphics without handlers would
    // otherwise compare equal.
    const bool sameControl = target != nullptr && receiver == target;
    // A label that acts on nothing is reached by a touch on what lies under it in its own tree.
    const bool plainOverParent = target == nullptr && go->transform()->IsChildOf(landed->transform());
    if (!clipped && (onOrInside || sameControl || plainOverParent))
        check.reach = Reach::Reached;
    else
        check.reach = clipped ? Reach::OutsideMask : Reach::Covered;
    return check;
}

std::string UiAutomation::TapCheck::Reason(const Element& element) const {
    const std::string at = " at " + Point(point);
    const std::string other = receiver ? receiver->name + " (" + receiver->path + ")" : "nothing";
    switch (reach) {
        case Reach::Reached:
            return {};
        case Reach::OffScreen:
            return element.name + " lies off screen: its centre is" + at + ", outside the " +
                   std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " screen";
        case Reach::OutsideMask:
            return element.name + " is scrolled out of its list's visible part: a tap" + at + " goes to " +
                   other;
        case Reach::Covered:
            return element.name + " is covered by " + other + at;
        case Reach::Nothing:
            break;
    }
    // An element that is gone or inactive also ends here, since CheckTap() then returns with the
    // default Nothing.
    return "nothing takes a tap at the centre of " + element.name + at;
}

}  // namespace eng
