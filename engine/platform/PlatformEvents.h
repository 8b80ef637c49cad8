#pragma once
// What the platform's window reports each frame, already in the engine's terms: positions in pixels
// with the origin at the bottom left, keys as KeyCode. engine/input turns these into touches and keys.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Printable keys use their lower-case ASCII value, so that KeyCode('a') reads naturally.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    KeypadEnter = 271,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

enum KeyModifiers : unsigned { MOD_NONE = 0, MOD_SHIFT = 1, MOD_CONTROL = 2, MOD_ALT = 4 };

struct PlatformEvent {
    enum class Kind {
        FingerDown,  // a real touch: `pointer` is the platform's finger id
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseDown,  // `button`: 0 left, 1 right, 2 middle
        MouseUp,
        MouseMove,
        MouseWheel,  // `position` holds the wheel's movement
        KeyDown,
        KeyUp,
        TextInput,    // committed text in `text`
        TextEditing,  // composition in `text`, cursor at `start`, `length` selected
        Resized,      // `width` x `height` pixels
        FocusLost,
        Quit,
    };
    Kind kind = Kind::Quit;
    std::int64_t pointer = 0;
    int button = 0;
    vec2 position{0};
    KeyCode key = KeyCode::None;
    bool repeat = false;
    unsigned modifiers = MOD_NONE;
    std::string text;
    int start = 0;
    int length = 0;
    int width = 0;
    int height = 0;
};

// Where the events come from (the window) and where text input is switched on and off.
class PlatformEventSource {
public:
    virtual ~PlatformEventSource() = default;
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    // Where the text being edited is, in pixels with the origin bottom left, so that the IME's
    // candidate list opens next to it instead of over it.
    virtual void SetTextInputRect(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
    // Dots per inch of the display the window is on; 0 when unknown.
    virtual float dpi() const { return 0; }
};

}  // namespace eng
