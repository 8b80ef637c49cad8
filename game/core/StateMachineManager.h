#pragma once
// Owns one instance of every screen, keeps the open screens on a stack and applies change requests from
// a first-in first-out queue in its GUI pass, so that no screen starts, freezes or finishes in the middle
// of another screen's code.
#include <deque>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/Manager.h"
#include "game/core/State.h"

namespace Common::Managers {

// A state type known at run time, with a test for instances of it or of derived types.
struct StateType {
    std::type_index id;
    bool (*isInstance)(const State*);
    std::string (*name)();

    template <class T>
    static StateType Of() {
        return {typeid(T), [](const State* s) { return dynamic_cast<const T*>(s) != nullptr; },
                [] { return eng::TypeName<T>(); }};
    }
};

class StateMachineManager : public Manager {
public:
    struct Transition {
        enum class Mode { POP = 0, PUSH = 1 };
        Mode mode;
        std::optional<StateType> targetType;
        StartParameterPtr startParameter;
    };

    void Init() override;

    template <class T>
    void SetState(StartParameterPtr startParameter = nullptr) {
        SetState(StateType::Of<T>(), std::move(startParameter));
    }
    virtual void SetState(const StateType& stateType, StartParameterPtr startParameter = nullptr);
    template <class T>
    void PushState(StartParameterPtr startParameter = nullptr) {
        PushState(StateType::Of<T>(), std::move(startParameter));
    }
    virtual void PushState(const StateType& stateType, StartParameterPtr startParameter = nullptr);
    virtual void PopState();
    template <class T>
    void PopStatesUntil() {
        transitions.push_back({Transition::Mode::POP, StateType::Of<T>(), nullptr});
    }
    template <class T>
    bool IsCurrentStateA() const {
        return dynamic_cast<const T*>(currentState) != nullptr;
    }

    State* GetStateInstance(const StateType& stateType) const;
    State* current() const { return currentState; }
    // Bottom first.
    const std::vector<State*>& stack() const { return stackedStates; }
    std::size_t pendingTransitions() const { return transitions.size(); }

    // Applies every queued transition, then updates the current screen. Runs in each GUI pass.
    void Pass();

    eng::Handle<State> startingState;

protected:
    void OnGUI() override { Pass(); }

private:
    void Evaluate(const Transition& transition);
    void PopOne();

    std::unordered_map<std::type_index, State*> statesDictionary;
    std::vector<State*> registrationOrder;
    std::vector<State*> stackedStates;
    std::deque<Transition> transitions;
    State* currentState = nullptr;
};

}  // namespace Common::Managers
