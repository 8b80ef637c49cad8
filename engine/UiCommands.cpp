// The automation commands that read and tap the UI: `ui`, `tap-ui NAME [I]`, `tap-text TEXT [I]`.
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiAutomation.h"

namespace eng {

namespace {
nlohmann::ordered_json Describe(const UiAutomation::Element& e) {
    nlohmann::ordered_json j;
    j["name"] = e.name;
    j["path"] = e.path;
    j["text"] = e.text ? nlohmann::ordered_json(*e.text) : nlohmann::ordered_json(nullptr);
    j["rect"] = {e.rect.x, e.rect.y, e.rect.width, e.rect.height};
    j["interactable"] = e.interactable;
    return j;
}

int FreeFinger() {
    int id = 0;
    auto down = [](int finger) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                return true;
        return false;
    };
    while (down(id)) ++id;
    return id;
}

// The element index is the optional last argument; a text may contain spaces, so for tap-text all
// arguments but a trailing number form the text.
int TrailingIndex(const AutomationCommand& c, std::size_t& textArgs) {
    textArgs = c.args.size();
    if (c.args.size() >= 2) {
        const std::string& last = c.args.back();
        if (!last.empty() && last.find_first_not_of("0123456789") == std::string::npos) {
            textArgs = c.args.size() - 1;
            return c.IntArg(c.args.size() - 1, "I");
        }
    }
    return 0;
}
}  // namespace

void Engine::RegisterUiCommands() {
    AutomationDriver& d = *driver;
    // With a name, only the active elements of that name, so that a script can check one label.
    d.Register("ui", "ui [NAME]", [](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(0, 1, "ui [NAME]");
        auto list = nlohmann::ordered_json::array();
        for (const auto& e : UiAutomation::Elements())
            if (c.args.empty() || e.name == c.args[0]) list.push_back(Describe(e));
        a["elements"] = std::move(list);
    });
    // A tap is a touch down in one frame and up in the next, at the element's centre, with a finger
    // that is not down already (a script may be holding one with `touch down`).
    auto tap = [this](const UiAutomation::Element& e, nlohmann::ordered_json& a) {
        vec2 at = e.rect.center();
        int finger = FreeFinger();
        Input::InjectTouch(finger, TouchPhase::Began, at);
        Iterate();
        Input::InjectTouch(finger, TouchPhase::Ended, at);
        Iterate();
        a["element"] = Describe(e);
        a["frame"] = Time::frameCount();
    };
    d.Register("tap-ui", "tap-ui NAME [I]", [tap](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(1, 2, "tap-ui NAME [I]");
        int index = c.args.size() == 2 ? c.IntArg(1, "I") : 0;
        if (index < 0) throw AutomationError("I must not be negative");
        auto e = UiAutomation::FindByName(c.args[0], index);
        if (!e)
            throw AutomationError("no active UI element named " + c.args[0] + " at index " +
                                  std::to_string(index));
        tap(*e, a);
    });
    d.Register("tap-text", "tap-text TEXT [I]", [tap](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(1, 64, "tap-text TEXT [I]");
        std::size_t textArgs = 0;
        int index = TrailingIndex(c, textArgs);
        if (index < 0) throw AutomationError("I must not be negative");
        std::string text;
        for (std::size_t i = 0; i < textArgs; ++i) text += (i ? " " : "") + c.args[i];
        auto e = UiAutomation::FindByText(text, index);
        if (!e)
            throw AutomationError("no active UI element shows \"" + text + "\" at index " +
                                  std::to_string(index));
        tap(*e, a);
    });
}

}  // namespace eng
