// The automation commands that touch the screen and photograph it: tap, touch, drag, screenshot.
// Each touch command runs the frames it needs, so that the game has seen the touch when it answers.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
// Called after a command's last Iterate, so the answer gives the frame and clocks as they stand
// once the touch has been played.
void FrameFields(nlohmann::ordered_json& answer) {
    answer["frame"] = Time::frameCount();
    answer["time"] = Time::timeAsDouble();
    answer["realtime"] = Time::realtimeSinceStartupAsDouble();
}

// Reads the arguments at index and index + 1 and throws unless the point lies on the screen. The
// commands call it before InjectTouch, so a refused one injects no touch.
vec2 ScreenPoint(const AutomationCommand& c, std::size_t index) {
    double x = c.FloatArg(index, "X"), y = c.FloatArg(index + 1, "Y");
    // The upper bounds are exclusive: on a 1280 x 720 screen x may be 1279.5 but not 1280. The
    // finiteness test is needed because NaN fails every comparison and would slip through.
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x >= Screen::width() ||
        y >= Screen::height())
        throw AutomationError("point (" + c.args[index] + ", " + c.args[index + 1] + ") is outside the " +
                              std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
                              " screen");
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A touch listed with the phase Ended or Canceled counts as up, so its ID can be used again.
bool FingerDown(int id) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
    return false;
}

// Gives the lowest ID not in use: with fingers 0 and 2 held by touch down it is 1, so tap and drag
// do not disturb a held finger.
int FreeFinger() {
    int id = 0;
    while (FingerDown(id)) ++id;
    return id;
}
}  // namespace

void Engine::RegisterInputCommands() {
    AutomationDriver& d = *driver;
    d.Register("tap", "tap X Y", [this](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(2, 2, "tap X Y");
        vec2 p = ScreenPoint(c, 0);
        int id = FreeFinger();
        Input::InjectTouch(id, TouchPhase::Began, p);
        Iterate();
        // The press has had a frame of its own by now, so Began and Ended do not fall into the
        // same frame.
        Input::InjectTouch(id, TouchPhase::Ended, p);
        Iterate();
        FrameFields(a);
    });
    // The handler keeps a copy of this pointer, which stays valid after the function returns
    // because a string literal lives as long as the program.
    const char* touchUsage = "touch down|move|up ID X Y";
    d.Register("touch", touchUsage,
               [this, touchUsage](const AutomationCommand& c, nlohmann::ordered_json& a) {
                   c.ExpectArgs(4, 4, touchUsage);
                   const std::string& verb = c.args[0];
                   int id = c.IntArg(1, "ID");
                   if (id < 0 || id > 99) throw AutomationError("ID must be between 0 and 99");
                   vec2 p = ScreenPoint(c, 2);
                   bool down = FingerDown(id);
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
                   // All checks are done before the touch goes in. The command runs a single
                   // frame, so a finger put down stays down until a later command lifts it.
                   Input::InjectTouch(id, phase, p);
                   Iterate();
                   FrameFields(a);
               });
    d.Register("drag", "drag X1 Y1 X2 Y2 FRAMES",
               [this](const AutomationCommand& c, nlohmann::ordered_json& a) {
                   c.ExpectArgs(5, 5, "drag X1 Y1 X2 Y2 FRAMES");
                   vec2 from = ScreenPoint(c, 0), to = ScreenPoint(c, 2);
                   int frames = c.IntArg(4, "FRAMES");
                   if (frames < 1 || frames > 100'000)
                       throw AutomationError("FRAMES must be between 1 and 100000");
                   int id = FreeFinger();
                   Input::InjectTouch(id, TouchPhase::Began, from);
                   Iterate();
                   // With FRAMES 4, from x 0 to x 100, the moves land on 25, 50, 75 and 100; press
                   // and release make it six frames. A request to quit ends the moves early.
                   for (int i = 1; i <= frames && !ShouldQuit(); ++i) {
                       float t = static_cast<float>(i) / static_cast<float>(frames);
                       Input::InjectTouch(id, TouchPhase::Moved, from + (to - from) * t);
                       Iterate();
                   }
                   // Also reached after an early stop, so the finger is not left down.
                   Input::InjectTouch(id, TouchPhase::Ended, to);
                   Iterate();
                   FrameFields(a);
               });
    d.Register("screenshot", "screenshot FILE",
               [this](const AutomationCommand& c, nlohmann::ordered_json& a) {
                   if (c.args.empty()) throw AutomationError("usage: screenshot FILE");
                   std::string path = c.Rest(0);
                   std::string error;
                   if (!frameRenderer->SaveScreenshot(path, &error)) throw AutomationError(error);
                   a["file"] = path;
                   a["width"] = Screen::width();
                   a["height"] = Screen::height();
               });
}

}  // namespace eng
