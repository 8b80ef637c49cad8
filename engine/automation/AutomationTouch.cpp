/*
 * Injects touches and runs whole frames between the phases, so that the game can react to each.
 */
#include "engine/automation/AutomationTouch.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace eng {

bool AutomationTouch::FingerDown(int fingerId) {
    // An ended or canceled touch may still be listed, yet its id counts as free.
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return true;
    return false;
}

int AutomationTouch::FreeFinger() {
    int id = 0;
    while (FingerDown(id)) ++id;
    return id;
}

void AutomationTouch::Tap(vec2 at, int framesDown, int framesUp) {
    // Chosen once, because FreeFinger would skip this id after Began.
    int finger = FreeFinger();
    Input::InjectTouch(finger, TouchPhase::Began, at);
    RunFrames(framesDown);
    Input::InjectTouch(finger, TouchPhase::Ended, at);
    RunFrames(framesUp);
}

void AutomationTouch::RunFrames(int frames) {
    auto& runtime = Runtime::Current();
    for (int i = 0; i < frames; ++i) runtime.Iterate();
}

}  // namespace eng
