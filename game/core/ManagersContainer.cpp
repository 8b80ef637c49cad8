/*
 * Registers the managers found under this object, then initializes them in sibling order while
 * checking what each one depends on. Registration is complete before the first Init runs, so a
 * manager may look up another from its own Init, but that other one is sure to be initialized only
 * if it is a declared dependency.
 */
#include "game/core/ManagersContainer.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Manager.h"
#include "game/core/PlayerSession.h"

namespace Common::Managers {

// Returns null for an unknown type, where GetManager throws. If several managers derive from the
// requested type, the first one registered wins.
Manager* ManagersContainer::FindManager(const ManagerType& managerType) const {
    if (auto it = managersDictionary.find(managerType.id); it != managersDictionary.end()) return it->second;
    for (Manager* m : registrationOrder)
        if (managerType.isInstance(m)) return m;
    return nullptr;
}

Manager* ManagersContainer::GetManager(const ManagerType& managerType) {
    if (Manager* m = FindManager(managerType)) return m;
    throw UndefinedManagerException("There's no defined ManagerBehaviour such as " + managerType.name() +
                                    "!");
}

void ManagersContainer::Init() {
    if (!eng::Application::isPlaying())
        throw std::runtime_error("Don't try to Manager.get or ManagersContainer.get in Editor Mode!");
    managersDictionary.clear();
    registrationOrder.clear();
    std::vector<Manager*> initialized;

    for (Manager* m : gameObject()->GetComponentsInChildren<Manager>()) {
        // The dynamic type is the key, so two managers sharing a base are no duplicates, but two
        // of the same concrete class are.
        std::type_index type = typeid(*m);
        if (managersDictionary.contains(type))
            throw std::runtime_error("Duplicated manager type in managers tree! --> " + eng::TypeName(type));
        managersDictionary.emplace(type, m);
        registrationOrder.push_back(m);
    }

    std::vector<Manager*> sorted = registrationOrder;
    // Only the index under the direct parent is compared, whatever the depth. Equal indices keep
    // discovery order: managers found with indices 2, 0, 2 run as the second, the first, the
    // third.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Manager* a, const Manager* b) {
        return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });

    // A development build may keep going past a manager that fails, as the authoring tools did.
    bool tolerant = debugInEditor && eng::Application::isDevelopmentBuild();
    for (Manager* m : sorted) {
        std::type_index type = typeid(*m);
        if (auto dependencies = m->GetDependencies()) {
            for (const ManagerType& needed : *dependencies) {
                // Satisfied by the type itself or by any initialized manager deriving from it.
                bool satisfied = std::any_of(initialized.begin(), initialized.end(),
                                             [&](const Manager* done) { return needed.isInstance(done); });
                // Being registered is not enough: a dependency that sorts later in the tree stops
                // the start-up here, even in tolerant mode, because this check lies outside the
                // try block.
                if (!satisfied)
                    throw std::runtime_error(
                        "Manager type " + eng::TypeName(type) + " needs manager " + needed.name() +
                        " to be initialized first!\nChange gameObjects tree order to fulfill "
                        "the dependencies.");
            }
        }
        if (tolerant) {
            eng::Log::Info("Initializing " + eng::ShortTypeName(type));
            try {
                m->Init();
            } catch (const std::exception& e) {
                eng::Log::Warning("Error while initializing " + eng::ShortTypeName(type) + ":\n" + e.what());
            }
        } else {
            m->Init();
        }
        // Also reached after a tolerated failure, so managers depending on the failed one still
        // get their Init.
        initialized.push_back(m);
    }
    // An exception above skips this, so a start-up that was broken off is not counted as a
    // session.
    Common::PlayerSession::IncrementSessionNo();
}

}  // namespace Common::Managers
