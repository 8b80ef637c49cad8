#pragma once
// What the automation commands `ui`, `tap-ui` and `tap-text` see: every active element of every
// canvas in tree order, with its shown text and its rectangle in screen pixels (origin bottom left).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiRect.h"

namespace eng {

class UiAutomation {
public:
    struct Element {
        std::string name;
        std::string path;  // names from the canvas down, joined by '/'
        std::optional<std::string> text;
        UiRect rect;
        bool interactable = false;  // a tap on it would reach a control that acts on it
    };
    static std::vector<Element> Elements();
    // The index-th element (tree order) with that name, or whose shown text contains `text`.
    static std::optional<Element> FindByName(std::string_view name, int index);
    static std::optional<Element> FindByText(std::string_view text, int index);
};

}  // namespace eng
