/*
 * Runs the screens as a stack whose changes are queued first and carried out later. SetState,
 * PushState and PopState just append transitions; Pass drains the queue in order and then updates
 * the screen that ends up current. A screen is frozen when another covers it, unfrozen when it is
 * uncovered, and finished when it is popped.
 */
#include "game/core/StateMachineManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common::Managers {

void StateMachineManager::Init() {
    statesDictionary.clear();
    registrationOrder.clear();
    for (State* s : gameObject()->GetComponentsInChildren<State>()) {
        std::type_index type = typeid(*s);
        if (statesDictionary.contains(type))
            throw std::runtime_error("Duplicated state of type " + eng::TypeName(type) +
                                     " was found inside the state manager hierarchy!");
        statesDictionary.emplace(type, s);
        registrationOrder.push_back(s);
    }
    stackedStates.clear();
    transitions.clear();
    currentState = nullptr;
    // The first screen is only queued here; it starts with the next Pass, not during Init.
    if (State* first = startingState.Get()) {
        // Its exact type is registered, so the lookup by id always finds it.
        transitions.push_back({Transition::Mode::PUSH, StateType{typeid(*first), nullptr, nullptr}, nullptr});
    }
}

// Replaces the top screen only. With A below B, setting C finishes B, unfreezes A, freezes A again
// and starts C, leaving A and C. With no current screen the pop does nothing.
void StateMachineManager::SetState(const StateType& stateType, StartParameterPtr startParameter) {
    PopState();
    PushState(stateType, std::move(startParameter));
}

void StateMachineManager::PushState(const StateType& stateType, StartParameterPtr startParameter) {
    transitions.push_back({Transition::Mode::PUSH, stateType, std::move(startParameter)});
}

void StateMachineManager::PopState() {
    transitions.push_back({Transition::Mode::POP, std::nullopt, nullptr});
}

State* StateMachineManager::GetStateInstance(const StateType& stateType) const {
    if (auto it = statesDictionary.find(stateType.id); it != statesDictionary.end()) return it->second;
    // The starting screen's transition carries no instance test, so the pointer has to be checked
    // before use.
    if (stateType.isInstance != nullptr)
        for (State* s : registrationOrder)
            if (stateType.isInstance(s)) return s;
    throw std::runtime_error("Requested use of nonexisting state: " +
                             (stateType.name != nullptr ? stateType.name() : eng::TypeName(stateType.id)));
}

void StateMachineManager::Pass() {
    // Transitions queued by a screen while it starts, freezes or finishes are handled in this same
    // loop, before the update below.
    while (!transitions.empty()) {
        // Taken off the queue before it is evaluated, so a transition that throws is not tried
        // again in the next Pass.
        Transition next = std::move(transitions.front());
        transitions.pop_front();
        Evaluate(next);
    }
    if (currentState != nullptr) currentState->UpdateState();
}

void StateMachineManager::Evaluate(const Transition& transition) {
    if (transition.mode == Transition::Mode::PUSH) {
        if (currentState != nullptr) currentState->FreezeState();
        State* next = GetStateInstance(*transition.targetType);
        // Made current before StartState, so start code that asks for the current screen gets this
        // one; it joins the stack only once its start has returned.
        currentState = next;
        next->StartState(transition.startParameter);
        stackedStates.push_back(next);
        return;
    }
    if (!transition.targetType) {
        if (currentState != nullptr) PopOne();
        return;
    }
    // Pops until the current screen is of the target type or derives from it. From A, B, C a pop
    // to A finishes C, unfreezes and finishes B, then unfreezes A. If no screen matches, the whole
    // stack is finished and none is current.
    const StateType& target = *transition.targetType;
    while ((currentState == nullptr || !target.isInstance(currentState)) && !stackedStates.empty()) PopOne();
    if (currentState == nullptr || !target.isInstance(currentState))
        eng::Log::Warning("Popped, but couldn't get to " + target.name() + "!");
}

// Needs a current screen. That screen finishes while it is still current; only then does the one
// below take over and unfreeze.
void StateMachineManager::PopOne() {
    currentState->FinishState();
    // A screen whose start failed is current without being on the stack; it is the one to drop.
    if (!stackedStates.empty() && stackedStates.back() == currentState) stackedStates.pop_back();
    if (!stackedStates.empty()) {
        currentState = stackedStates.back();
        currentState->UnfreezeState();
    } else {
        currentState = nullptr;
    }
}

}  // namespace Common::Managers
