#pragma once
// Fades and locks a whole subtree: its alpha multiplies the colours of every graphic below it, and it
// can make every control below it non-interactable or let touches pass through. Nested groups multiply
// their alphas and combine their flags, unless a group ignores its parents.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups on this object and its ancestors.
    struct Effective {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effective Of(const GameObject* go);
};

}  // namespace eng
