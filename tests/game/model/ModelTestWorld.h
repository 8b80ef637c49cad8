#pragma once
// A fresh game world for model tests: the test world with the connection info and the game's model
// manager, on a balance catalogue of the test's choosing.
#include "game/model/ConnectionInfoManager.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/BalanceCatalogue.h"
#include "tests/support/TestWorld.h"

struct ModelTestWorld : testsupport::TestWorld {
    explicit ModelTestWorld(Common::Managers::BalanceCatalogue catalogue = {3, 4},
                            bool developmentBuild = false) {
        Restart({.developmentBuild = developmentBuild});
        Common::Managers::SetBalanceCatalogueSource([catalogue] { return catalogue; });
    }

    // Builds the managers tree; the container initializes it once the tree is complete.
    template <class TModelManager = Common::Managers::ModelManager>
    TModelManager* Boot() {
        return AddManagers<Common::Managers::ConnectionInfoManager, TModelManager>()
            ->template GetComponentInChildren<TModelManager>();
    }
};
