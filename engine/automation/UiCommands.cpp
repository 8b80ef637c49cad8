#include "engine/automation/UiCommands.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/automation/AutomationTouch.h"
#include "engine/core/Time.h"
#include "engine/ui/UiAutomation.h"

namespace eng {

namespace {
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

// A tap is a touch down in one frame and up in the next, at the element's centre, and only when a
// finger there would reach the element.
void TapElement(const UiAutomation::Element& e, nlohmann::ordered_json& a) {
    const UiAutomation::TapCheck check = UiAutomation::CheckTap(e);
    if (check.reach != UiAutomation::Reach::Reached) throw AutomationError(check.Reason(e));
    AutomationTouch::Tap(check.point);
    a["element"] = UiCommands::Describe(e);
    a["hit"] = check.receiver ? UiCommands::Describe(*check.receiver) : nlohmann::ordered_json(nullptr);
    a["frame"] = Time::frameCount();
}

void Ui(const AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(0, 1, "ui [NAME]");
    auto list = nlohmann::ordered_json::array();
    // With a name, only the active elements of that name, so that a script can check one label.
    for (const auto& e : UiAutomation::Elements())
        if (c.args.empty() || e.name == c.args[0]) list.push_back(UiCommands::Describe(e));
    a["elements"] = std::move(list);
}

void TapUi(const AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(1, 2, "tap-ui NAME [I]");
    int index = c.args.size() == 2 ? c.IntArg(1, "I") : 0;
    if (index < 0) throw AutomationError("I must not be negative");
    auto e = UiAutomation::FindByName(c.args[0], index);
    if (!e)
        throw AutomationError("no active UI element named " + c.args[0] + " at index " +
                              std::to_string(index));
    TapElement(*e, a);
}

void TapText(const AutomationCommand& c, nlohmann::ordered_json& a) {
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
    TapElement(*e, a);
}
}  // namespace

nlohmann::ordered_json UiCommands::Describe(const UiAutomation::Element& e) {
    nlohmann::ordered_json j;
    j["name"] = e.name;
    j["path"] = e.path;
    j["text"] = e.text ? nlohmann::ordered_json(*e.text) : nlohmann::ordered_json(nullptr);
    if (e.text && !e.text->empty()) {
        j["fits"] = e.misfit.empty();
        if (!e.misfit.empty()) j["misfit"] = e.misfit;
    }
    j["rect"] = {e.rect.x, e.rect.y, e.rect.width, e.rect.height};
    j["interactable"] = e.interactable;
    j["button"] = e.button;
    return j;
}

void UiCommands::Register(AutomationDriver& driver) {
    driver.Register("ui", "ui [NAME]", Ui);
    driver.Register("tap-ui", "tap-ui NAME [I]", TapUi);
    driver.Register("tap-text", "tap-text TEXT [I]", TapText);
}

}  // namespace eng
