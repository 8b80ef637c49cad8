#pragma once
// A manager type known at run time: its identity, its shown name, and a test whether a manager is of
// that type or derives from it (lookups and dependencies by an abstract base need the latter).
#include <string>
#include <typeindex>

#include "engine/core/TypeName.h"

namespace Common::Managers {

class Manager;

struct ManagerType {
    std::type_index id;
    bool (*isInstance)(const Manager*);
    std::string (*name)();

    template <class T>
    static ManagerType Of() {
        return {typeid(T), [](const Manager* m) { return dynamic_cast<const T*>(m) != nullptr; },
                [] { return eng::TypeName<T>(); }};
    }
    friend bool operator==(const ManagerType& a, const ManagerType& b) { return a.id == b.id; }
};

}  // namespace Common::Managers
