/*
 * Forwards the lookup to the container: null means there is no container, while an unknown type
 * throws.
 */
#include "game/core/Manager.h"

namespace Common::Managers {

Manager* Manager::Get(const ManagerType& managerType) {
    ManagersContainer* container = ManagersContainer::get();
    return container != nullptr ? container->GetManager(managerType) : nullptr;
}

}  // namespace Common::Managers
