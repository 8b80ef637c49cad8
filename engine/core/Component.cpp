/*
 * Reaches the transform, name and runtime through the owning object, so a component must be
 * attached before these are used.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

Transform* Component::transform() const {
    return owner->transform();
}
Runtime& Component::runtime() const {
    return owner->runtime();
}

void Component::SetName(std::string newName) {
    owner->SetName(std::move(newName));
}

void Component::RequestDestroy(bool immediate) {
    if (immediate) {
        owner->runtime().DestroyComponentNow(this);
        return;
    }
    // Marked before queuing, so GetComponent already skips it while it waits.
    MarkDestroyRequested();
    owner->runtime().QueueDestroy(this);
}

}  // namespace eng
