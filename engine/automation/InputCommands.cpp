/*
 * Turns script commands into injected touches and screenshots. Each touch handler checks its
 * arguments first and throws AutomationError before anything is injected, so a refused command
 * sends no touch. It then injects a phase, runs frames so the game processes it, and fills in the
 * answer last. The drag and screenshot handlers hold the driver and the renderer by reference, so
 * both must outlive the registered commands.
 */
#include "engine/automation/InputCommands.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/automation/AutomationTouch.h"
#include "engine/automation/UiCommands.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiAutomation.h"

namespace eng {

namespace {
vec2 ScreenPoint(const AutomationCommand& c, std::size_t index) {
    double x = c.FloatArg(index, "X"), y = c.FloatArg(index + 1, "Y");
    // Finiteness is tested separately because NaN would pass the range tests: x < 0 and x >= width
    // are both false for it. The far edges are exclusive, so on a screen 800 wide 799.5 passes and
    // 800 is refused.
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x >= Screen::width() ||
        y >= Screen::height())
        throw AutomationError("point (" + c.args[index] + ", " + c.args[index + 1] + ") is outside the " +
                              std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
                              " screen");
    return {static_cast<float>(x), static_cast<float>(y)};
}
}  // namespace

void InputCommands::Register(AutomationDriver& d, Renderer& renderer) {
    // What the finger lands on is read before it lands: the tap may well close the screen it hit.
    d.Register("tap", "tap X Y", [](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(2, 2, "tap X Y");
        vec2 p = ScreenPoint(c, 0);
        auto receiver = UiAutomation::ReceiverAt(p);
        AutomationTouch::Tap(p);
        AutomationDriver::FrameFields(a);
        a["hit"] = receiver ? UiCommands::Describe(*receiver) : nlohmann::ordered_json(nullptr);
    });
    // The lambda copies only the pointer; the literal it points to lives as long as the program.
    const char* touchUsage = "touch down|move|up ID X Y";
    d.Register("touch", touchUsage, [touchUsage](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(4, 4, touchUsage);
        const std::string& verb = c.args[0];
        int id = c.IntArg(1, "ID");
        if (id < 0 || id > 99) throw AutomationError("ID must be between 0 and 99");
        vec2 p = ScreenPoint(c, 2);
        // The finger's current state decides which verbs are legal: down needs it lifted, move and
        // up need it down.
        bool down = AutomationTouch::FingerDown(id);
        TouchPhase phase;
        if (verb == "down") {
            if (down) throw AutomationError("finger " + std::to_string(id) + " is already down");
            phase = TouchPhase::Began;
        } else if (verb == "move" || verb == "up") {
            if (!down) throw AutomationError("finger " + std::to_string(id) + " is not down");
            phase = verb == "move" ? TouchPhase::Moved : TouchPhase::Ended;
        } else {
            throw AutomationError(std::string("usage: ") + touchUsage);
        }
        Input::InjectTouch(id, phase, p);
        AutomationTouch::RunFrames(1);
        AutomationDriver::FrameFields(a);
    });
    d.Register("drag", "drag X1 Y1 X2 Y2 FRAMES",
               [&d](const AutomationCommand& c, nlohmann::ordered_json& a) {
                   c.ExpectArgs(5, 5, "drag X1 Y1 X2 Y2 FRAMES");
                   vec2 from = ScreenPoint(c, 0), to = ScreenPoint(c, 2);
                   int frames = c.IntArg(4, "FRAMES");
                   if (frames < 1 || frames > 100'000)
                       throw AutomationError("FRAMES must be between 1 and 100000");
                   int id = AutomationTouch::FreeFinger();
                   Input::InjectTouch(id, TouchPhase::Began, from);
                   AutomationTouch::RunFrames(1);
                   // Counting from 1 skips the start point, which the Began frame has already
                   // shown, and ends exactly on the target: with FRAMES 4, t is 0.25, 0.5, 0.75
                   // and 1. An uninterrupted drag therefore runs FRAMES + 2 frames.
                   for (int i = 1; i <= frames && !d.quitRequested(); ++i) {
                       float t = static_cast<float>(i) / static_cast<float>(frames);
                       Input::InjectTouch(id, TouchPhase::Moved, from + (to - from) * t);
                       AutomationTouch::RunFrames(1);
                   }
                   // Also reached when a quit request cuts the loop short, so the finger is not
                   // left down.
                   Input::InjectTouch(id, TouchPhase::Ended, to);
                   AutomationTouch::RunFrames(1);
                   AutomationDriver::FrameFields(a);
               });
    d.Register("screenshot", "screenshot FILE",
               [&renderer](const AutomationCommand& c, nlohmann::ordered_json& a) {
                   // Only a missing argument is refused; there is no upper limit on their number.
                   if (c.args.empty()) throw AutomationError("usage: screenshot FILE");
                   std::string path = c.Rest(0);
                   std::string error;
                   if (!renderer.SaveScreenshot(path, &error)) throw AutomationError(error);
                   a["file"] = path;
                   a["width"] = Screen::width();
                   a["height"] = Screen::height();
               });
}

}  // namespace eng
