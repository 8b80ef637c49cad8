#pragma once
// A dark plate behind a hint or warning drawn over the 3D view: shown only while its text is shown
// and not empty, as wide as the text's line, and fading with it, so a light or red text stays
// readable over any wall or car colour without an empty box when there is nothing to say.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameUI {

class TextPlate : public eng::Behaviour {
public:
    eng::Handle<eng::Text> text;  // a later sibling, centred on the plate's anchor
    eng::Handle<eng::Image> plate;
    eng::vec2 padding{24, 8};  // reference pixels added around the text's line
    float maxWidth = 1000;     // reference pixels; a longer text wraps inside (its rect is narrowed)
    float opacity = 0.75f;     // of the plate when the text is fully opaque

    void LateUpdate() override;

private:
    std::optional<eng::vec2> textSizeDelta;  // the text's own, as laid out, before any narrowing
};

}  // namespace GameUI
