/*
 * Turns a frame's touches into handler calls, keeping one record per finger from its first touch
 * until its release. A touch is raycast, then its phase leads to Press, Move or Release; Press
 * stores which objects own the press and the drag, so the later phases still reach them when the
 * finger has moved off. Handler calls go out through Send, which re-checks the target object
 * before each one. Of several enabled systems only the active one reads input in Update. The
 * selected object links the two inputs: touches can clear it, text and keys go to it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {
EventSystem* active = nullptr;

// Collects into a separate list, so the component list is not being walked while handlers run.
// Components awaiting destruction and disabled behaviours are left out; a component that is no
// Behaviour has no enabled state and counts as it is.
template <class I>
std::vector<I*> HandlersOn(GameObject* go) {
    std::vector<I*> out;
    if (go == nullptr) return out;
    for (auto& c : go->allComponents()) {
        auto* h = dynamic_cast<I*>(c.get());
        if (h == nullptr || c->IsDestroyRequested()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b != nullptr && !b->isActiveAndEnabled()) continue;
        out.push_back(h);
    }
    return out;
}

// The first object from `go` up through its parents with a handler of that kind.
template <class I>
GameObject* HandlerObject(GameObject* go) {
    for (; go != nullptr; go = go->parentObject())
        if (!HandlersOn<I>(go).empty()) return go;
    return nullptr;
}

// Calls every handler on the object; a handler may destroy or deactivate things, so the object is
// re-checked before each call.
template <class I, class F>
void Send(GameObject* go, F&& f) {
    if (go == nullptr) return;
    Handle<GameObject> alive(go);
    for (auto* h : HandlersOn<I>(go)) {
        if (!alive || !go->activeInHierarchy()) return;
        f(*h);
    }
}

// The object comes first and its root last; UpdateHover walks this forwards to exit and backwards
// to enter.
std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (; go != nullptr; go = go->parentObject()) out.push_back(go);
    return out;
}
}  // namespace

EventSystem* EventSystem::current() {
    return active;
}

void EventSystem::OnEnable() {
    // The first system enabled holds the place until it is disabled; others enabled meanwhile
    // return early from Update.
    if (active == nullptr) active = this;
}

void EventSystem::OnDisable() {
    if (active == this) active = nullptr;
    // Fingers that were down are let go without clicks, so nothing stays pressed.
    for (auto& [id, p] : pointers) Release(p, nullptr, true);
    pointers.clear();
}

void EventSystem::Update() {
    if (active != this) return;
    ProcessTouches(Input::touches());
    ProcessText(Input::textEvents(), Input::keyEvents());
}

Graphic* EventSystem::Raycast(vec2 p) {
    auto canvases = Canvas::AllCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        // Callers outside ProcessTouches get a current layout too, and it is done before the
        // graphics list is walked.
        c->UpdateLayout();
        const auto& gs = c->graphics();
        for (auto g = gs.rbegin(); g != gs.rend(); ++g) {
            Graphic* gr = *g;
            if (!gr->raycastTarget || !gr->isActiveAndEnabled() || !gr->Raycast(p)) continue;
            // A group that does not block lets the touch fall through to whatever lies beneath, so
            // the search goes on instead of ending with no hit.
            if (!CanvasGroup::Of(gr->gameObject()).blocksRaycasts) continue;
            return gr;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.pointerEnter;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected.Get() == go) return;
    GameObject* old = selected.Get();
    // Stored before the deselect call, so a handler that asks for the selection sees the new one,
    // and one that selects the same object again returns at once.
    selected = go;
    Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::ProcessTouches(const std::vector<Touch>& touches) {
    // Every layout is fresh before the first raycast of the frame.
    for (auto* c : Canvas::AllCanvases()) c->UpdateLayout();
    for (const Touch& t : touches) {
        // Creates the record when a finger is first seen; the reference stays valid until the
        // erase below.
        auto& p = pointers[t.fingerId];
        p.pointerId = t.fingerId;
        p.delta = t.position - p.position;
        p.position = t.position;
        Graphic* g = Raycast(t.position);
        GameObject* hit = g != nullptr ? g->gameObject() : nullptr;
        switch (t.phase) {
            case TouchPhase::Began:
                // The position before this touch belongs to no movement of this press, so the
                // difference is dropped.
                p.delta = vec2(0);
                Press(p, hit);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(p, hit);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Release(p, hit, t.phase == TouchPhase::Canceled);
                // Erased only after Release, whose handlers are still given this record.
                pointers.erase(t.fingerId);
                break;
        }
    }
}

void EventSystem::UpdateHover(PointerEventData& p, GameObject* hit) {
    GameObject* old = p.pointerEnter.Get();
    if (old == hit) return;
    // Moving from button A to button B in the same panel compares A, panel, root with B, panel,
    // root: A gets an exit, B an enter, and the shared parents get nothing.
    auto oldChain = Chain(old), newChain = Chain(hit);
    p.pointerEnter = hit;
    // Exit what is no longer under the finger (deepest first), then enter what newly is.
    for (auto* go : oldChain)
        if (std::find(newChain.begin(), newChain.end(), go) == newChain.end())
            Send<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
            Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::Press(PointerEventData& p, GameObject* hit) {
    p.pressPosition = p.position;
    p.dragging = false;
    p.eligibleForClick = true;
    UpdateHover(p, hit);
    GameObject* downTarget = HandlerObject<IPointerDownHandler>(hit);
    // An object that only handles clicks still has to be remembered here, since Release compares
    // the lifted finger's click target with this one.
    GameObject* press = downTarget != nullptr ? downTarget : HandlerObject<IPointerClickHandler>(hit);
    // Touching anything else ends the editing of the selected field.
    GameObject* sel = selected.Get();
    // Done before the down event is sent, so a down handler that selects its own object keeps that
    // selection. Touches on the selected object or its children leave it selected.
    if (sel != nullptr && (hit == nullptr || !(hit == sel || hit->transform()->IsChildOf(sel->transform()))))
        SetSelectedGameObject(nullptr);
    p.rawPointerPress = hit;
    p.pointerPress = press;
    // Looked up separately from the press, so a button can own the press while a list above it in
    // the hierarchy owns the drag.
    p.pointerDrag = HandlerObject<IDragHandler>(hit);
    Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
}

void EventSystem::Move(PointerEventData& p, GameObject* hit) {
    UpdateHover(p, hit);
    // Straight distance from the press point, not the path travelled. At a threshold of 10, an
    // offset of (6, 8) is exactly 10 and still clicks, while (6, 9) does not. Moving back does not
    // restore the click, as only Press sets the flag again.
    bool beyond = glm::length(p.position - p.pressPosition) > pixelDragThreshold;
    if (beyond) p.eligibleForClick = false;
    GameObject* drag = p.pointerDrag.Get();
    if (drag != nullptr && !p.dragging && beyond) {
        p.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // A drag taken by another object (a list under its button) releases the button.
        GameObject* press = p.pointerPress.Get();
        if (press != nullptr && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            // With the press forgotten, Release sends this object neither a second up nor a click.
            p.pointerPress.Reset();
        }
    }
    // The handle is read again because OnBeginDrag may have destroyed the object. The move that
    // starts a drag also delivers its first OnDrag.
    if (p.dragging && p.pointerDrag)
        Send<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p, GameObject* hit, bool canceled) {
    GameObject* press = p.pointerPress.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
    // A click needs the finger to lift over the same object that took the press. The order for
    // handlers is up, click, end of drag, then exit.
    if (!canceled && p.eligibleForClick && press != nullptr && press == clickTarget) {
        ++p.clickCount;
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (p.dragging && p.pointerDrag)
        Send<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerPress.Reset();
    p.pointerDrag.Reset();
    // A lifted finger is over nothing.
    UpdateHover(p, nullptr);
}

void EventSystem::ProcessText(const std::vector<TextInputEvent>& text, const std::vector<KeyEvent>& keys) {
    GameObject* sel = selected.Get();
    // An inactive object gets no input but stays selected.
    if (sel == nullptr || !sel->activeInHierarchy()) return;
    for (const auto& t : text) Send<ITextInputHandler>(sel, [&](ITextInputHandler& h) { h.OnTextInput(t); });
    for (const auto& k : keys)
        if (k.down) Send<ITextInputHandler>(sel, [&](ITextInputHandler& h) { h.OnKey(k); });
}

}  // namespace eng
