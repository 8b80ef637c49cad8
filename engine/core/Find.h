#pragma once
// Finding components across the loaded scenes, scene by scene in load order, each depth first.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace eng {

std::vector<GameObject*> AllRootObjects(bool includePersistent = true);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (auto* root : AllRootObjects())
        if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto* root : AllRootObjects())
        for (auto* found : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
    return out;
}

GameObject* FindGameObject(std::string_view name);

}  // namespace eng
