/*
 * Combines group state by walking from an object up to the root; a null object gives the defaults.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {

CanvasGroup::Effective CanvasGroup::Of(const GameObject* go) {
    Effective e;
    for (; go != nullptr; go = go->parentObject()) {
        bool stop = false;
        for (auto* g : go->GetComponents<CanvasGroup>()) {
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Other groups on this object still count; only its ancestors are left out.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace eng
