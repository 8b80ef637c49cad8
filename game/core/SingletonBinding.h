#pragma once
// The binding shared by the behaviour singletons: one bound instance per type, the first one created,
// or, on first use of the accessor, any live one in the loaded scenes, or else one made on the spot
// (how it is made and named is the policy's). The bound instance is initialized exactly once and kept
// alive across scene loads. The state belongs to one engine runtime; a new runtime starts unbound.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "game/core/PersistAcrossScenesBehaviour.h"

namespace Common::detail {

template <class T, class Policy>
class SingletonBinding : public eng::Behaviour {
public:
    static T* Access() {
        auto& state = State::Current();
        if (state.shuttingDown) return nullptr;
        if (!state.instance) {
            T* found = eng::FindObjectOfType<T>();
            if (found == nullptr) found = Policy::MakeInstance();
            if (found == nullptr) return nullptr;
            // Making it may already have bound it through its own creation hook.
            if (!state.instance) Bind(found);
            eng::GameObject* holder = found->gameObject();
            if (holder->template GetComponent<PersistAcrossScenesBehaviour>() == nullptr)
                holder->template AddComponent<PersistAcrossScenesBehaviour>();
        }
        return state.instance.Get();
    }
    static bool ShuttingDown() { return State::Current().shuttingDown; }

protected:
    virtual void Init() {}

    void Awake() override {
        auto& state = State::Current();
        if (!state.instance && !state.shuttingDown) Bind(static_cast<T*>(this));
    }
    void OnApplicationQuit() override {
        auto& state = State::Current();
        state.shuttingDown = true;
        state.instance.Reset();
    }

private:
    struct State {
        eng::Handle<T> instance;
        bool shuttingDown = false;
        std::uint64_t runtimeId = 0;

        static State& Current() {
            static State state;
            eng::Runtime* runtime = eng::Runtime::TryCurrent();
            std::uint64_t id = runtime != nullptr ? runtime->id() : 0;
            if (state.runtimeId != id) state = State{{}, false, id};
            return state;
        }
    };

    static void Bind(T* instance) {
        State::Current().instance = instance;
        SingletonBinding* self = instance;
        if (self->initialized) return;
        self->initialized = true;
        self->Init();
    }
    bool initialized = false;
};

}  // namespace Common::detail
