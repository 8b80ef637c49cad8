#pragma once
// Touches, keys and text of the current frame. The input step at the start of each frame (see
// Runtime::Iterate) turns the window's events and injected touches into this frame's state; game code
// and the UI's event system read it during the frame. Positions are pixels, origin bottom left.
// The mouse acts as finger 0 (left button); the right button, or the left with Ctrl held, adds a
// second finger mirrored about the press point, so a desktop player can pinch.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/platform/PlatformEvents.h"

namespace eng {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    vec2 position{0};
    vec2 deltaPosition{0};  // since the previous frame; zero in the frame it began
    float deltaTime = 0;    // seconds since the touch last moved
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
    bool repeat = false;
    unsigned modifiers = MOD_NONE;
};

// Committed text (typed characters, a finished IME composition) or the composition in progress.
struct TextInputEvent {
    enum class Kind { Commit, Composition };
    Kind kind = Kind::Commit;
    std::string text;  // UTF-8
    int cursor = 0;    // composition only: cursor and selection, in characters
    int selectionLength = 0;
};

class Input {
public:
    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }

    // Queued and applied in the next input step. A finger changes phase at most once a frame: a
    // touch that goes down and up before one frame is Began in that frame and Ended in the next.
    static void InjectTouch(int fingerId, TouchPhase phase, vec2 position);

    static vec2 mousePosition();
    static vec2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::vector<KeyEvent>& keyEvents();
    static const std::vector<TextInputEvent>& textEvents();
    static void InjectKey(KeyCode key, bool down, unsigned modifiers = MOD_NONE);
    static void InjectText(std::string utf8);

    // Opens the on-screen keyboard / IME (SDL text input on a desktop).
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();
    // The edited text's box in pixels (origin bottom left), for placing the IME's candidates.
    static void SetTextInputRect(const Rect& pixels);
    static Rect textInputRect();

    // --- for the engine and tests ---
    // Runs the input step: queued injections and the platform's events become this frame's state.
    // Returns how many input events arrived.
    static int ProcessEvents(std::vector<PlatformEvent>& platformEvents, float now);
    static void SetEventSource(PlatformEventSource* source);
    static PlatformEventSource* eventSource();
    // Forgets every touch, key and queued event.
    static void Reset();
};

}  // namespace eng
