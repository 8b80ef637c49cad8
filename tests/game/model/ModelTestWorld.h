#pragma once
// A fresh game world for model tests: a runtime on the virtual clock, an in-memory store, and the
// managers tree with the connection info and the game's model manager.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/core/ManagersContainer.h"
#include "game/model/ConnectionInfoManager.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/BalanceCatalogue.h"

struct ModelTestWorld {
    explicit ModelTestWorld(Common::Managers::BalanceCatalogue catalogue = {3, 4},
                            bool developmentBuild = false)
        : runtime(std::make_unique<eng::Runtime>(eng::RuntimeConfig{
              .virtualClock = true, .frameTime = 1.0 / 60.0, .developmentBuild = developmentBuild})) {
        runtime->SetService<eng::Prefs>(&prefs);
        Common::Managers::SetBalanceCatalogueSource([catalogue] { return catalogue; });
    }
    ~ModelTestWorld() {
        runtime.reset();
        Common::Managers::SetBalanceCatalogueSource({});
    }

    // Builds the managers tree; the container initializes it once the tree is complete.
    template <class TModelManager = Common::Managers::ModelManager>
    TModelManager* Boot() {
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        eng::GameObject::Create("ConnectionInfoManager", root->transform())
            ->AddComponent<Common::Managers::ConnectionInfoManager>();
        return eng::GameObject::Create("ModelManager", root->transform())->AddComponent<TModelManager>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Iterate();
    }

    eng::Prefs prefs{""};
    std::unique_ptr<eng::Runtime> runtime;
};
