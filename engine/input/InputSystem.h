#pragma once
// The frame's input step: polls the window (if any) and runs Input::ProcessEvents, so that touches and
// keys are fresh before the fixed steps and Update. Also applies window size changes to Screen and
// turns a window close into a quit request.
#include "engine/core/Subsystem.h"

namespace eng {

class PlatformEventSource;

class InputSystem final : public Subsystem {
public:
    explicit InputSystem(PlatformEventSource* source = nullptr);
    ~InputSystem() override;
    int PollEvents() override;
    bool closeRequested() const { return closed; }

private:
    PlatformEventSource* source;
    bool closed = false;
};

}  // namespace eng
