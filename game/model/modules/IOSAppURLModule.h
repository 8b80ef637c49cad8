#pragma once
// The address of the game's page in the other platform's store.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class IOSAppURLModule : public ModelModule {
public:
    static std::string keyiOSAppURL() { return "ios.app.url"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::string GetiOSAppURL() const;
};

}  // namespace Common::Managers
