#pragma once
// The ad network's place in the managers tree. Until the network layer is built it serves no ads,
// so every waterfall step that asks it falls through to the next network.
#include "game/core/Manager.h"
#include "game/model/AbstractModelManager.h"

namespace Common::Managers {

class AdMobManager : public Manager {
public:
    std::optional<std::vector<ManagerType>> GetDependencies() const override {
        return std::vector<ManagerType>{ManagerType::Of<AbstractModelManager>()};
    }
    void Init() override {}
};

}  // namespace Common::Managers
