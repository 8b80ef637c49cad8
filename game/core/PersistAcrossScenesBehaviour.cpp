/*
 * Makes the root persistent and listens for changes of the active scene. When the scene with build
 * index 0 becomes active, it stops listening and destroys its own object, not the root.
 */
#include "game/core/PersistAcrossScenesBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"

namespace Common {

void PersistAcrossScenesBehaviour::Awake() {
    eng::GameObject* root = transform()->root()->gameObject();
    eng::SceneManager::DontDestroyOnLoad(root);
    // The listener holds a handle instead of this, so it can tell when the behaviour is gone.
    eng::Handle<PersistAcrossScenesBehaviour> self(this);
    sceneChangedToken = eng::SceneManager::activeSceneChanged().Add([self](eng::Scene, eng::Scene next) {
        PersistAcrossScenesBehaviour* me = self.Get();
        if (me == nullptr || next.buildIndex() != 0) return;
        eng::SceneManager::activeSceneChanged().Remove(me->sceneChangedToken);
        // Zero means no listener, which keeps OnDestroy from removing it a second time.
        me->sceneChangedToken = 0;
        eng::Object::Destroy(me->gameObject());
    });
}

void PersistAcrossScenesBehaviour::OnDestroy() {
    if (sceneChangedToken != 0) eng::SceneManager::activeSceneChanged().Remove(sceneChangedToken);
    sceneChangedToken = 0;
}

}  // namespace Common
