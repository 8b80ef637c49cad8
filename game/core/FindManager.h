#pragma once
// A manager of the live managers tree, or none: found without making a temporary container, since
// widgets, screens and services also run in tests and tools that build no tree.
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "game/core/ManagersContainer.h"

namespace Common::Managers {

template <class T>
T* FindManager() {
    if (eng::Runtime::TryCurrent() == nullptr || ManagersContainer::IsShuttingDown()) return nullptr;
    auto* container = eng::FindObjectOfType<ManagersContainer>();
    return container != nullptr && container->ContainsManager<T>() ? container->GetManager<T>() : nullptr;
}

}  // namespace Common::Managers
