/*
 * Feeds a frame's window events to Input. The constructor publishes the source, which may be null,
 * and the destructor withdraws it only if it is still the registered one. PollEvents applies sizes
 * and quit requests itself before passing the whole list on, stamped with real time.
 */
#include "engine/input/InputSystem.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace eng {

InputSystem::InputSystem(PlatformEventSource* s) : source(s) {
    Input::SetEventSource(source);
    if (source != nullptr && source->dpi() > 0) Screen::SetDpi(source->dpi());
}

InputSystem::~InputSystem() {
    if (Input::eventSource() == source) Input::SetEventSource(nullptr);
}

int InputSystem::PollEvents() {
    std::vector<PlatformEvent> events;
    if (source != nullptr) source->PollEvents(events);
    for (const auto& e : events) {
        if (e.kind == PlatformEvent::Kind::Resized) Screen::SetResolution(e.width, e.height);
        if (e.kind == PlatformEvent::Kind::Quit) {
            closed = true;
            if (auto* r = Runtime::TryCurrent()) r->RequestQuit();
        }
    }
    return Input::ProcessEvents(events, Time::realtimeSinceStartup());
}

}  // namespace eng
