#pragma once
// The Tapjoy placement names the game defines; it declares no model keys. When made, it asks the
// Tapjoy manager to define every name and every name with each floor suffix once connected.
#include <string>
#include <vector>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class TapjoyPlacementsModule : public ModelModule {
public:
    static const std::vector<std::string>& allSuffixes();

    TapjoyPlacementsModule();  // "Common" and "Rewarded"
    explicit TapjoyPlacementsModule(std::vector<std::string> placementNames);

    void FillModelDescription(Common::Model::ModelDescription&) override {}
    void OnModelDownloaded() override {}

    const std::vector<std::string>& placements() const { return names; }

private:
    std::vector<std::string> names;
};

}  // namespace Common::Managers
