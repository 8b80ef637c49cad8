#pragma once
// Removes its object as soon as the current screen is not one of the given screen types.
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class State;

class StateDependentBehaviour : public eng::Behaviour {
public:
    std::vector<std::type_index> requiredStates;

    static StateDependentBehaviour* Add(eng::GameObject* go, std::vector<std::type_index> states);
    static StateDependentBehaviour* Add(eng::GameObject* go, const State* state);

protected:
    void Update() override;
};
