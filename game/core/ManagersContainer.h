#pragma once
// Discovers the managers of its tree, refuses duplicates, initializes each once in tree order while
// checking declared dependencies, and answers lookups by type.
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/BehaviourSingleton.h"
#include "game/core/ManagerType.h"
#include "game/core/UndefinedManagerException.h"

namespace Common::Managers {

class Manager;

class ManagersContainer : public Common::BehaviourSingleton<ManagersContainer> {
public:
    // Exact type first (one hash probe), then the first registered manager deriving from it.
    template <class T>
    T* GetManager() {
        if (auto it = managersDictionary.find(typeid(T)); it != managersDictionary.end())
            return dynamic_cast<T*>(it->second);
        return dynamic_cast<T*>(GetManager(ManagerType::Of<T>()));
    }
    Manager* GetManager(const ManagerType& managerType);
    template <class T>
    bool ContainsManager() {
        return FindManager(ManagerType::Of<T>()) != nullptr;
    }

    // Managers in registration order.
    const std::vector<Manager*>& managers() const { return registrationOrder; }
    bool debugInEditor = false;

protected:
    void Init() override;

private:
    Manager* FindManager(const ManagerType& managerType) const;

    std::unordered_map<std::type_index, Manager*> managersDictionary;
    std::vector<Manager*> registrationOrder;
};

}  // namespace Common::Managers

// Manager's lookups are defined against the container; either header may come first.
#include "game/core/Manager.h"
