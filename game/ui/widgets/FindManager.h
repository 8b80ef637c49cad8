#pragma once
// A manager of the live managers tree, or none: found without making a temporary container, since
// widgets and screens also run in tests and tools without a tree.
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "game/core/ManagersContainer.h"

namespace GameUI {

template <class T>
T* FindManager() {
    if (eng::Runtime::TryCurrent() == nullptr || Common::Managers::ManagersContainer::IsShuttingDown())
        return nullptr;
    auto* container = eng::FindObjectOfType<Common::Managers::ManagersContainer>();
    return container != nullptr && container->ContainsManager<T>() ? container->GetManager<T>() : nullptr;
}

}  // namespace GameUI
