#pragma once
// The automation commands that read and tap the UI: `ui [NAME]`, `tap-ui NAME [I]` and
// `tap-text TEXT [I]`. A tap answers what it hit; one that would not reach its element (off screen,
// scrolled out of view, covered, or nothing there takes a touch) answers ok:false and taps nothing.
#include <nlohmann/json_fwd.hpp>

#include "engine/ui/UiAutomation.h"

namespace eng {

class AutomationDriver;

class UiCommands {
public:
    static void Register(AutomationDriver& driver);
    // An element as the commands answer it: name, path, text, rect in screen pixels, interactable.
    static nlohmann::ordered_json Describe(const UiAutomation::Element& element);
};

}  // namespace eng
