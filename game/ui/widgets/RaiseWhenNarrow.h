#pragma once
// Lifts a row of controls above the corner buttons when the screen is too narrow for both to stand
// side by side (a 4:3 window, a phone held upright): the wide layout stays as authored, the narrow one
// stacks the row over the corners. Sits on a screen's root, which fills the canvas.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

class RaiseWhenNarrow : public eng::Behaviour {
public:
    float minWidth = 0;  // the narrowest root, in reference units, that keeps the authored places
    float raiseBy = 0;   // reference units the targets go up on a narrower root

    void Add(eng::RectTransform* target);
    bool raised() const { return isRaised; }

protected:
    void Update() override;

private:
    struct Target {
        eng::Handle<eng::RectTransform> rect;
        eng::vec2 authored{0};
    };
    std::vector<Target> targets;
    bool isRaised = false;
};

}  // namespace GameUI
