#pragma once
// What the automation commands `ui`, `tap-ui`, `tap-text` and `tap` see: every active element of every
// canvas in tree order, with its shown text and its rectangle in screen pixels (origin bottom left), and
// what a touch at a screen point would land on, as the event system finds it. A text is also checked
// against the room it has, so that a test can find labels that overflow or are cut.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiRect.h"

namespace eng {

class UiAutomation {
public:
    struct Element {
        std::string name;
        std::string path;  // names from the canvas down, joined by '/'
        std::optional<std::string> text;
        // Why its text does not fit where it is drawn (lines left out, a word cut, running out of its
        // box, its panel or the screen); empty when it fits or there is no text.
        std::string misfit;
        UiRect rect;
        bool interactable = false;  // a tap on it would reach a control that acts on it
        bool button = false;        // it is a button (enabled or not)
        Handle<GameObject> object;
    };
    static std::vector<Element> Elements();
    // The index-th element (tree order) with that name, or whose shown text contains `text`.
    static std::optional<Element> FindByName(std::string_view name, int index);
    static std::optional<Element> FindByText(std::string_view text, int index);

    // The element a touch at the point goes to: the control its press reaches (the first object from
    // the front-most graphic there up through its parents that handles a press or a click), or that
    // graphic's own element when nothing above handles one; none when no graphic catches the touch.
    static std::optional<Element> ReceiverAt(vec2 screenPoint);

    // Whether a tap at the centre of an element reaches it: the touch lands on the element or inside
    // it, or goes to the same control as the element (a button's label). Otherwise the reason.
    enum class Reach { Reached, OffScreen, OutsideMask, Covered, Nothing };
    struct TapCheck {
        Reach reach = Reach::Nothing;
        vec2 point{0};
        std::optional<Element> receiver;  // where the touch goes instead, when anywhere
        // Why the tap would not reach the element, in words; empty when it does.
        std::string Reason(const Element& element) const;
    };
    static TapCheck CheckTap(const Element& element);
};

}  // namespace eng
