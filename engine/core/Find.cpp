/*
 * Collects the root objects of the loaded scenes, then the persistent ones, and searches them by
 * name with an explicit stack.
 */
#include "engine/core/Find.h"

#include "engine/core/Runtime.h"

namespace eng {

std::vector<GameObject*> AllRootObjects(bool includePersistent) {
    std::vector<GameObject*> out;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        for (auto* go : SceneManager::GetSceneAt(i).GetRootGameObjects()) out.push_back(go);
    if (includePersistent)
        for (auto* go : Runtime::Current().persistentRoots()) out.push_back(go);
    return out;
}

GameObject* FindGameObject(std::string_view name) {
    for (auto* root : AllRootObjects()) {
        GameObject* found = nullptr;
        std::vector<GameObject*> stack{root};
        while (!stack.empty() && found == nullptr) {
            GameObject* go = stack.back();
            stack.pop_back();
            // An inactive object is dropped together with its subtree, because its children are
            // never pushed.
            if (!go->activeInHierarchy()) continue;
            if (go->GetName() == name) found = go;
            auto& children = go->transform()->children();
            // Pushed in reverse so that the first child is popped first: for A and B, all of A's
            // subtree is visited before B.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back((*it)->gameObject());
        }
        if (found != nullptr) return found;
    }
    return nullptr;
}

}  // namespace eng
