#pragma once
// A long-lived service of the game: a behaviour on the managers tree, initialized once by the
// ManagersContainer in tree order after the managers it depends on, and looked up by type from anywhere.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/ManagerType.h"

namespace Common::Managers {

class Manager : public eng::Behaviour {
public:
    // Types that must be initialized before this one; none by default.
    virtual std::optional<std::vector<ManagerType>> GetDependencies() const { return std::nullopt; }
    virtual void Init() = 0;

    template <class T>
    static T* Get();
    static Manager* Get(const ManagerType& managerType);
    template <class T>
    static bool Contains();
};

}  // namespace Common::Managers

#include "game/core/ManagersContainer.h"

namespace Common::Managers {

template <class T>
T* Manager::Get() {
    // Once quitting has begun there is no container; callers get none rather than a crash.
    ManagersContainer* container = ManagersContainer::get();
    return container != nullptr ? container->template GetManager<T>() : nullptr;
}
template <class T>
bool Manager::Contains() {
    ManagersContainer* container = ManagersContainer::get();
    return container != nullptr && container->template ContainsManager<T>();
}

}  // namespace Common::Managers
