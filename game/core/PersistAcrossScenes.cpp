/*
 * Passes the topmost object of its hierarchy, rather than its own, to DontDestroyOnLoad on Awake.
 */
#include "game/core/PersistAcrossScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Gameplay {

void PersistAcrossScenes::Awake() {
    eng::SceneManager::DontDestroyOnLoad(transform()->root()->gameObject());
}

}  // namespace Gameplay
