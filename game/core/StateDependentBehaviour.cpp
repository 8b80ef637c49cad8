/*
 * Compares the current screen with a list of screen types on each Update and destroys the object
 * on a mismatch. A screen pushed on top therefore removes the object too, unless its type is
 * listed.
 */
#include "game/core/StateDependentBehaviour.h"

#include <algorithm>

#include "game/core/StateMachineManager.h"

using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

StateDependentBehaviour* StateDependentBehaviour::Add(eng::GameObject* go,
                                                      std::vector<std::type_index> states) {
    auto* added = go->AddComponent<StateDependentBehaviour>();
    added->requiredStates = std::move(states);
    return added;
}

// Takes the dynamic type of the given screen, which must not be null: typeid would throw
// std::bad_typeid.
StateDependentBehaviour* StateDependentBehaviour::Add(eng::GameObject* go, const State* state) {
    return Add(go, {std::type_index(typeid(*state))});
}

void StateDependentBehaviour::Update() {
    State* current = Manager::Get<StateMachineManager>()->current();
    // Types must match exactly, so a screen derived from a listed type does not count. With no
    // current screen, or an empty list, the object goes at the first check.
    bool allowed = current != nullptr && std::find(requiredStates.begin(), requiredStates.end(),
                                                   std::type_index(typeid(*current))) != requiredStates.end();
    if (!allowed) eng::Object::Destroy(gameObject());
}
