/*
 * Passes enabling and coroutines on to the runtime, with the behaviour as the tasks' owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // Before Awake, under an inactive hierarchy or once destruction is requested, only the flag
    // changes and the runtime is not told.
    if (!IsAwake() || !gameObject()->activeInHierarchy() || IsDestroyRequested()) return;
    if (value)
        runtime().EnableBehaviour(this);
    else
        runtime().DisableBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabledFlag && gameObject()->activeInHierarchy();
}

std::uint64_t Behaviour::StartCoroutine(Task task) {
    return runtime().tasks().Start(this, std::move(task));
}
void Behaviour::StopCoroutine(std::uint64_t id) {
    runtime().tasks().Stop(id);
}
void Behaviour::StopAllCoroutines() {
    runtime().tasks().StopAll(this);
}

}  // namespace eng
