#pragma once
// The lookup for a manager that the ad and engagement layers treat as optional: the manager, or null
// when the tree has none (the container's UndefinedManagerException is caught here, nothing else is).
#include "game/core/Manager.h"

namespace Common::Managers {

template <class T>
T* OptionalManager() {
    try {
        return Manager::Get<T>();
    } catch (const UndefinedManagerException&) {
        return nullptr;
    }
}

}  // namespace Common::Managers
