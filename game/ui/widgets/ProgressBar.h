#pragma once
// A bar whose fill grows from the left edge with the share of a wait that has passed, so that a
// loading screen never looks frozen.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

class ProgressBar : public eng::Behaviour {
public:
    eng::Handle<eng::RectTransform> fill;

    // 0 is empty, 1 full; values outside are clamped.
    void SetProgress(float share);
    float progress() const { return shown; }

private:
    float shown = 0;
};

}  // namespace GameUI
