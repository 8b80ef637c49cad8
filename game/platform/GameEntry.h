#pragma once
// The entry of the publisher layer: a registry of its components by slot (Base, Antiaddiction, Event,
// Ad, Setting, Localization), filled as they register themselves. Lives across scene loads.
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/platform/GameFrameworkComponent.h"

namespace GameFramework {

class AdComponent;
class NativeMsgReceiver;

class GameEntry : public eng::Behaviour {
public:
    static AdComponent* Ad();
    // The ad component's receiver, or any receiver in the loaded scenes.
    static NativeMsgReceiver* Receiver();

    // Called by the components themselves; a type already registered is not added twice.
    static void Register(GameFrameworkComponent* component);
    static void Unregister(GameFrameworkComponent* component);
    template <class T>
    static T* GetComponent() {
        for (auto& h : registry())
            if (auto* t = dynamic_cast<T*>(h.Get())) return t;
        return nullptr;
    }

protected:
    void Start() override;

private:
    static std::vector<eng::Handle<GameFrameworkComponent>>& registry();
};

}  // namespace GameFramework
