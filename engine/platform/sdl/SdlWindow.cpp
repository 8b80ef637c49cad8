/*
 * Opens an SDL window with a GL ES 3.0 context and turns SDL's events into the engine's
 * PlatformEvent records. Create brings up SDL video, the window and the context in that order, and
 * the destructor takes them down in reverse. PollEvents drains SDL's queue through Translate,
 * which yields at most one record for each SDL event. SDL measures windows in points from the top
 * left while the engine uses drawable pixels from the bottom left, so positions are scaled and
 * flipped on the way in and the text input rectangle on the way out.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>

namespace eng {

namespace {
SDL_Window* W(void* p) {
    return static_cast<SDL_Window*>(p);
}

// The KMOD masks cover the left and right keys together, so left Ctrl with right Shift gives
// MOD_CONTROL | MOD_SHIFT. Other state, such as Caps Lock, is dropped.
unsigned Modifiers(Uint16 mod) {
    unsigned m = MOD_NONE;
    if (mod & KMOD_SHIFT) m |= MOD_SHIFT;
    if (mod & KMOD_CTRL) m |= MOD_CONTROL;
    if (mod & KMOD_ALT) m |= MOD_ALT;
    return m;
}

// Maps SDL's layout-dependent key symbol, not the physical key position. Keys without a
// counterpart become None, and Translate drops those events.
KeyCode Key(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back button
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            // Printable ASCII is cast straight across, so KeyCode has to keep ASCII values for
            // these keys: SDLK_a is 97 and becomes KeyCode 97. Delete (127) lies outside the range
            // and has its own case above.
            if (k >= 32 && k < 127) return static_cast<KeyCode>(k);
            return KeyCode::None;
    }
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& s, std::string* error) {
    // The same EGL path a phone uses, and real clicks stay mouse events (we make the finger ourselves).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // With these two hints a click makes no finger event, while a touch also makes a mouse event,
    // which Translate recognises by its SDL_TOUCH_MOUSEID and drops.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // The GL attributes must be set before SDL_CreateWindow, because the window's pixel format is
    // chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own target and blits
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (s.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          s.width, s.height, flags);
    if (window == nullptr) {
        // The error text is read before the cleanup, since later SDL calls may replace it. SDL
        // counts subsystem starts, so each successful SDL_InitSubSystem needs one matching quit.
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        if (error) *error = std::string("GL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // From here the destructor releases the window, the context and the subsystems.
    w->window = window;
    w->context = context;
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
    // SDL starts with text input on; the UI switches it on only for a focused input field.
    SDL_StopTextInput();
    auto text = [](GLenum name) {
        const auto* str = reinterpret_cast<const char*>(glGetString(name));
        return std::string(str ? str : "?");
    };
    w->info = std::string("SDL ") + SDL_GetCurrentVideoDriver() + ": " + text(GL_VERSION) + ", " +
              text(GL_RENDERER);
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was created for, and the subsystems go last.
    if (context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window != nullptr) SDL_DestroyWindow(W(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() == context) return true;
    return SDL_GL_MakeCurrent(W(window), static_cast<SDL_GLContext>(context)) == 0;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(W(window));
}

int SdlWindow::drawableWidth() const {
    // Asked from SDL on each call, so the answer follows resizes. On a high-DPI screen it can be
    // larger than the window's size in points.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W(window), &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W(window), &w, &h);
    return h;
}

float SdlWindow::dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(W(window));
    // A result of 0 means that the density is unknown; otherwise it is the diagonal DPI of the
    // display the window is on.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi;
}

void SdlWindow::StartTextInput() {
    SDL_StartTextInput();
}

void SdlWindow::StopTextInput() {
    SDL_StopTextInput();
}

void SdlWindow::SetTextInputRect(float x, float y, float width, float height) {
    // Drawable pixels with the origin bottom left to window points with the origin top left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(W(window), &ww, &wh);
    // Points per pixel; the lower bound of 1 avoids a division by zero.
    float sx = static_cast<float>(std::max(ww, 1)) / static_cast<float>(std::max(drawableWidth(), 1));
    float sy = static_cast<float>(std::max(wh, 1)) / static_cast<float>(std::max(drawableHeight(), 1));
    // y is the rectangle's bottom edge counted upwards, while SDL wants its top edge counted
    // downwards, hence the subtraction of both y and height. With a 400x300 window and an 800x600
    // drawable, x 100, y 50, width 200, height 40 becomes {50, 255, 100, 20}, as (600 - 50 - 40) *
    // 0.5 = 255.
    SDL_Rect r{static_cast<int>(x * sx),
               static_cast<int>((static_cast<float>(drawableHeight()) - y - height) * sy),
               static_cast<int>(width * sx), static_cast<int>(height * sy)};
    SDL_SetTextInputRect(&r);
}

// Window coordinates (points, origin top left) to drawable pixels with the origin bottom left.
vec2 SdlWindow::ToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(W(window), &ww, &wh);
    float sx = static_cast<float>(drawableWidth()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(drawableHeight()) / static_cast<float>(std::max(wh, 1));
    // The -1 puts the top row on the last pixel row instead of one past it. With 300 points on 300
    // pixels, y 0 gives 299 and y 299 gives 0; on 600 pixels, y 0 gives 599.
    return {static_cast<float>(x) * sx,
            static_cast<float>(drawableHeight() - 1) - static_cast<float>(y) * sy};
}

// Appends in arrival order and does not clear `out`, so emptying it between frames is up to the
// caller.
void SdlWindow::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(&e, out);
}

// A case that ends in break reaches the push_back at the end; one that returns drops the event.
void SdlWindow::Translate(const void* raw, std::vector<PlatformEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    using K = PlatformEvent::Kind;
    PlatformEvent p;
    switch (e.type) {
        case SDL_QUIT:
            p.kind = K::Quit;
            break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED comes for resizes by the program as well as by the user. The event's
            // own numbers are in points, so the drawable size is queried instead.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                p.kind = K::Resized;
                p.width = drawableWidth();
                p.height = drawableHeight();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                p.kind = K::FocusLost;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                // SDL normally follows the closing of the last window with SDL_QUIT, so one close
                // can produce two Quit events.
                p.kind = K::Quit;
            } else {
                return;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // a click dressed as a finger
            p.kind = e.type == SDL_FINGERDOWN ? K::FingerDown
                     : e.type == SDL_FINGERUP ? K::FingerUp
                                              : K::FingerMove;
            p.pointer = static_cast<std::int64_t>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window from its top left: (0.25,
            // 0.25) on an 800x600 drawable becomes (200, 450).
            p.position = {e.tfinger.x * static_cast<float>(drawableWidth()),
                          (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight())};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // a finger dressed as a click
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
                e.button.button != SDL_BUTTON_MIDDLE)
                return;
            p.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            // Buttons are renumbered to left 0, right 1, middle 2; SDL's own order puts middle
            // before right.
            p.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            p.position = ToPixels(e.button.x, e.button.y);
            // Mouse button events carry no modifiers, so the keyboard state at the time of
            // translation is used.
            p.modifiers = Modifiers(static_cast<Uint16>(SDL_GetModState()));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            p.kind = K::MouseMove;
            p.position = ToPixels(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            p.kind = K::MouseWheel;
            // For the wheel, position holds the scroll amount and not a place; it can be
            // fractional on smooth-scrolling devices.
            p.position = {e.wheel.preciseX, e.wheel.preciseY};
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            p.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            p.key = Key(e.key.keysym.sym);
            if (p.key == KeyCode::None) return;
            // True for the key-downs the system generates while a key is held.
            p.repeat = e.key.repeat != 0;
            p.modifiers = Modifiers(e.key.keysym.mod);
            break;
        case SDL_TEXTINPUT:
            // Typed text comes separately from the keys: Shift+A gives a KeyDown with the symbol
            // for "a" and also a TextInput with "A".
            p.kind = K::TextInput;
            p.text = e.text.text;
            break;
        case SDL_TEXTEDITING:
            // Text an input method is still composing; the final text arrives as SDL_TEXTINPUT.
            p.kind = K::TextEditing;
            p.text = e.edit.text;
            p.start = e.edit.start;
            p.length = e.edit.length;
            break;
        default:
            return;
    }
    out.push_back(std::move(p));
}

}  // namespace eng
