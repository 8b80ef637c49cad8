/*
 * Gathers platform and injected input and turns it into the per-frame state that the getters
 * return. ProcessEvents clears what lasted one frame, translates new events into queued touch
 * changes, applies those to the fingers and rebuilds the touch list. The mouse also acts as one
 * finger, or as two for a pinch. A finger can begin or end only once in a frame, so later changes
 * stay queued for the next call. All of it shares one State without a lock.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Where a touch comes from; together with `key` it names one physical finger.
enum class Source { Injected, Platform, Mouse };
// Keys of the two mouse fingers: the pointer itself and its mirrored partner in a pinch.
constexpr std::int64_t MOUSE_FINGER = 0;
constexpr std::int64_t MOUSE_MIRROR = 1;

struct RawTouch {
    Source source;
    std::int64_t key;
    TouchPhase phase;  // Began, Moved, Ended or Canceled
    vec2 position;
};

// Lives from the begin of a touch until the ProcessEvents call after its end, so the ended touch
// is visible for one frame.
struct Finger {
    Source source;
    std::int64_t key;
    Touch touch;
    // The position at the start of the frame, from which deltaPosition is measured.
    vec2 previous{0};
    // The time of the last frame in which the finger moved, or of its begin if it has not moved
    // yet.
    float lastMoveTime = 0;
    bool changedThisFrame = false;  // began or ended in this frame
};

struct State {
    std::vector<RawTouch> queue;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::vector<PlatformEvent> injectedEvents;  // keys and text from InjectKey/InjectText

    vec2 mouse{0};
    vec2 scroll{0};
    bool buttons[3] = {};
    // The Down and Up flags last until the next ProcessEvents call, while buttons holds until
    // release or loss of focus.
    bool buttonsDown[3] = {};
    bool buttonsUp[3] = {};
    // Kept apart from pinchButton because the pointer's finger stays down as long as either of
    // them holds it.
    bool leftHeld = false;
    // The button that started the running pinch, or -1 when there is none.
    int pinchButton = -1;
    vec2 pinchAnchor{0};

    std::set<KeyCode> keys, keysDown, keysUp;
    std::vector<KeyEvent> keyEvents;
    std::vector<TextInputEvent> textEvents;
    bool textInput = false;
    Rect textRect{0, 0, 0, 0};
    PlatformEventSource* source = nullptr;
};

State& S() {
    static State state;
    return state;
}

Finger* FindFinger(Source source, std::int64_t key) {
    for (auto& f : S().fingers)
        if (f.source == source && f.key == key) return &f;
    return nullptr;
}

bool IdInUse(int id) {
    for (auto& f : S().fingers)
        if (f.touch.fingerId == id) return true;
    return false;
}

// With ids 0 and 2 taken this gives 1. A finger that ended in this frame still holds its id.
int LowestFreeId() {
    int id = 0;
    while (IdInUse(id)) ++id;
    return id;
}

bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Sees only fingers already applied, not queued ones. Two buttons pressed in one frame can thus
// queue two begins, and Apply treats the second as a move.
bool MouseFingerDown(std::int64_t key) {
    Finger* f = FindFinger(Source::Mouse, key);
    return f != nullptr && !IsEnd(f->touch.phase);
}

void QueueMouse(std::int64_t key, TouchPhase phase, vec2 p) {
    S().queue.push_back({Source::Mouse, key, phase, p});
}

// The mouse as one finger, or as a pinching pair mirrored about the point where the pinch began.
void MouseEvent(const PlatformEvent& e) {
    State& s = S();
    int b = std::clamp(e.button, 0, 2);
    vec2 p = e.position;
    switch (e.kind) {
        case PlatformEvent::Kind::MouseDown: {
            s.mouse = p;
            s.buttons[b] = true;
            s.buttonsDown[b] = true;
            // Button 1, or button 0 with Control held, starts a pinch; any other button but 0
            // makes no touch.
            bool pinch = b == 1 || (b == 0 && (e.modifiers & MOD_CONTROL) != 0);
            if (b == 0) s.leftHeld = true;
            if (b != 0 && !pinch) break;
            if (!MouseFingerDown(MOUSE_FINGER)) QueueMouse(MOUSE_FINGER, TouchPhase::Began, p);
            // A second pinch press while one is running changes neither the anchor nor the button
            // that ends it.
            if (pinch && s.pinchButton < 0) {
                s.pinchButton = b;
                s.pinchAnchor = p;
                if (!MouseFingerDown(MOUSE_MIRROR)) QueueMouse(MOUSE_MIRROR, TouchPhase::Began, p);
            }
            break;
        }
        case PlatformEvent::Kind::MouseUp:
            s.mouse = p;
            s.buttons[b] = false;
            s.buttonsUp[b] = true;
            if (b == s.pinchButton) {
                // The mirror lies as far beyond the anchor as the pointer is before it: anchor
                // (100, 100) and pointer (130, 90) give (70, 110).
                QueueMouse(MOUSE_MIRROR, TouchPhase::Ended, s.pinchAnchor * 2.0f - p);
                s.pinchButton = -1;
            }
            if (b == 0) s.leftHeld = false;
            // Tested after both holds were updated: if button 0 is still down when a button 1
            // pinch ends, only the mirror lifts. Releasing button 2 never ends a touch.
            if (!s.leftHeld && s.pinchButton < 0 && (b == 0 || b == 1))
                QueueMouse(MOUSE_FINGER, TouchPhase::Ended, p);
            break;
        case PlatformEvent::Kind::MouseMove:
            s.mouse = p;
            if (s.leftHeld || s.pinchButton >= 0) QueueMouse(MOUSE_FINGER, TouchPhase::Moved, p);
            if (s.pinchButton >= 0) QueueMouse(MOUSE_MIRROR, TouchPhase::Moved, s.pinchAnchor * 2.0f - p);
            break;
        default:
            break;
    }
}

void KeyOrTextEvent(const PlatformEvent& e) {
    State& s = S();
    switch (e.kind) {
        case PlatformEvent::Kind::KeyDown:
            // Repeats go into keyEvents only, so GetKeyDown reports just the first press.
            if (!e.repeat) {
                s.keys.insert(e.key);
                s.keysDown.insert(e.key);
            }
            s.keyEvents.push_back({e.key, true, e.repeat, e.modifiers});
            break;
        case PlatformEvent::Kind::KeyUp:
            s.keys.erase(e.key);
            s.keysUp.insert(e.key);
            s.keyEvents.push_back({e.key, false, false, e.modifiers});
            break;
        case PlatformEvent::Kind::TextInput:
            s.textEvents.push_back({TextInputEvent::Kind::Commit, e.text, 0, 0});
            break;
        case PlatformEvent::Kind::TextEditing:
            s.textEvents.push_back({TextInputEvent::Kind::Composition, e.text, e.start, e.length});
            break;
        default:
            break;
    }
}

// Applies one queued change; false when it must wait for the next frame.
bool Apply(const RawTouch& r, float now) {
    State& s = S();
    Finger* f = FindFinger(r.source, r.key);
    switch (r.phase) {
        case TouchPhase::Began: {
            if (f != nullptr && !IsEnd(f->touch.phase)) {
                // A second down for a finger that is already down: a move, not a new touch.
                f->touch.position = r.position;
                return true;
            }
            if (f != nullptr) return false;  // the same finger ended this frame: begin again next frame
            // Injected touches keep the id their caller chose, while platform and mouse fingers
            // get the lowest free one.
            int id = r.source == Source::Injected ? static_cast<int>(r.key) : LowestFreeId();
            if (r.source == Source::Injected && IdInUse(id)) {
                Log::Warning("Input: finger " + std::to_string(id) + " is already down; touch ignored");
                // True drops the touch instead of queueing it again; its later moves and end find
                // no finger and do nothing.
                return true;
            }
            Finger nf{r.source, r.key, {}, r.position, now, true};
            nf.touch.fingerId = id;
            nf.touch.position = r.position;
            nf.touch.phase = TouchPhase::Began;
            s.fingers.push_back(nf);
            return true;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (f == nullptr || IsEnd(f->touch.phase)) return true;  // a move without a touch: nothing
            // The phase is left alone here. Several moves in one frame merge into the last
            // position, and ProcessEvents sets Moved from the total distance.
            f->touch.position = r.position;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (f == nullptr || IsEnd(f->touch.phase)) return true;
            // A tap whose down and up arrive together thus shows as Began in one frame and Ended
            // in the next.
            if (f->changedThisFrame) return false;  // it began this frame; let the game see it down first
            f->touch.position = r.position;
            f->touch.phase = r.phase;
            f->changedThisFrame = true;
            return true;
    }
    return true;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size()))
        throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " out of range");
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, vec2 position) {
    // Takes effect in the next ProcessEvents call, like real touches.
    S().queue.push_back({Source::Injected, fingerId, phase, position});
}

vec2 Input::mousePosition() {
    return S().mouse;
}
vec2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().buttons[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().buttonsDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().buttonsUp[b];
}
bool Input::GetKey(KeyCode k) {
    return S().keys.count(k) != 0;
}
bool Input::GetKeyDown(KeyCode k) {
    return S().keysDown.count(k) != 0;
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keysUp.count(k) != 0;
}
const std::vector<KeyEvent>& Input::keyEvents() {
    return S().keyEvents;
}
const std::vector<TextInputEvent>& Input::textEvents() {
    return S().textEvents;
}

// Queued as a platform event, so that ProcessEvents handles it on the same path as a real key.
void Input::InjectKey(KeyCode key, bool down, unsigned modifiers) {
    PlatformEvent e;
    e.kind = down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp;
    e.key = key;
    e.modifiers = modifiers;
    S().injectedEvents.push_back(std::move(e));
}

void Input::InjectText(std::string utf8) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::TextInput;
    e.text = std::move(utf8);
    S().injectedEvents.push_back(std::move(e));
}

void Input::StartTextInput() {
    S().textInput = true;
    if (S().source != nullptr) S().source->StartTextInput();
}

void Input::StopTextInput() {
    S().textInput = false;
    if (S().source != nullptr) S().source->StopTextInput();
}

bool Input::textInputActive() {
    return S().textInput;
}

void Input::SetTextInputRect(const Rect& r) {
    // An unchanged rectangle is not sent again, so setting it every frame costs little.
    if (S().textRect == r) return;
    S().textRect = r;
    if (S().source != nullptr) S().source->SetTextInputRect(r.x, r.y, r.width, r.height);
}

Rect Input::textInputRect() {
    return S().textRect;
}

void Input::SetEventSource(PlatformEventSource* source) {
    // Only the pointer is kept, so the source must outlive its use here or be replaced by null
    // first.
    S().source = source;
}

PlatformEventSource* Input::eventSource() {
    return S().source;
}

// Drops everything, queued and injected input included, but keeps the event source connected.
void Input::Reset() {
    PlatformEventSource* source = S().source;
    S() = State{};
    S().source = source;
}

// Returns how many changes and events this call had to look at, counting touch changes left over
// from earlier frames. Entries of platformEvents are moved from but the vector keeps its size, so
// the caller has to clear it before reuse.
int Input::ProcessEvents(std::vector<PlatformEvent>& platformEvents, float now) {
    State& s = S();
    // Touches that ended last frame are gone; the rest start the frame standing still.
    std::erase_if(s.fingers, [](const Finger& f) { return IsEnd(f.touch.phase); });
    for (auto& f : s.fingers) {
        f.previous = f.touch.position;
        f.touch.phase = TouchPhase::Stationary;
        f.changedThisFrame = false;
    }
    for (int b = 0; b < 3; ++b) s.buttonsDown[b] = s.buttonsUp[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.keyEvents.clear();
    s.textEvents.clear();
    s.scroll = vec2(0);

    int count = static_cast<int>(s.queue.size() + s.injectedEvents.size());
    std::vector<PlatformEvent> all = std::move(s.injectedEvents);
    s.injectedEvents.clear();
    // Injected events come first, ahead of the platform's events of this frame.
    for (auto& e : platformEvents) all.push_back(std::move(e));
    count += static_cast<int>(platformEvents.size());
    for (const auto& e : all) {
        using K = PlatformEvent::Kind;
        switch (e.kind) {
            case K::FingerDown:
            case K::FingerMove:
            case K::FingerUp:
            case K::FingerCancel: {
                TouchPhase p = e.kind == K::FingerDown   ? TouchPhase::Began
                               : e.kind == K::FingerMove ? TouchPhase::Moved
                               : e.kind == K::FingerUp   ? TouchPhase::Ended
                                                         : TouchPhase::Canceled;
                s.queue.push_back({Source::Platform, e.pointer, p, e.position});
                break;
            }
            case K::MouseDown:
            case K::MouseUp:
            case K::MouseMove:
                MouseEvent(e);
                break;
            case K::MouseWheel:
                // Several wheel events in one frame add up.
                s.scroll += e.position;
                break;
            case K::FocusLost:
                // The window lost the pointer: every platform touch is cancelled, the mouse lets go.
                for (auto& f : s.fingers)
                    if (f.source != Source::Injected)
                        s.queue.push_back({f.source, f.key, TouchPhase::Canceled, f.touch.position});
                // Held buttons and keys are cleared without setting an Up flag or adding a key
                // event.
                s.leftHeld = false;
                s.pinchButton = -1;
                for (bool& held : s.buttons) held = false;
                s.keys.clear();
                break;
            default:
                KeyOrTextEvent(e);
                break;
        }
    }

    // A finger whose change has to wait keeps every later change of its own waiting too, in order.
    std::vector<RawTouch> waiting;
    // For down, up, down of one finger in a single frame, the up has to wait, and so must the
    // second down or it would pass as a move. The up is applied in the next frame and the second
    // down in the one after.
    std::set<std::pair<int, std::int64_t>> blocked;
    for (const auto& r : s.queue) {
        auto id = std::make_pair(static_cast<int>(r.source), r.key);
        if (blocked.count(id) != 0 || !Apply(r, now)) {
            blocked.insert(id);
            waiting.push_back(r);
        }
    }
    s.queue = std::move(waiting);

    s.touches.clear();
    for (auto& f : s.fingers) {
        Touch& t = f.touch;
        if (t.phase == TouchPhase::Began) {
            t.deltaPosition = vec2(0);
            t.deltaTime = 0;
        } else {
            t.deltaPosition = t.position - f.previous;
            bool moved = t.deltaPosition != vec2(0);
            // Only a standing finger becomes Moved; one that ended keeps its phase but still
            // reports its last distance.
            if (t.phase == TouchPhase::Stationary && moved) t.phase = TouchPhase::Moved;
            // Measured from the last movement, not the last frame: a finger that last moved at 2.0
            // reports 0.5 at 2.5, and the value grows until it moves again.
            t.deltaTime = now - f.lastMoveTime;
            if (moved) f.lastMoveTime = now;
        }
        // Touches stay in the order in which their fingers began, as new fingers are appended and
        // removal keeps the order.
        s.touches.push_back(t);
    }
    return count;
}

}  // namespace eng
