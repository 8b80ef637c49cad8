#pragma once
// Tool prices, delivery times and difficulty caps by tool id (the 1-based position in the tool list;
// 0 stands for owning no tool).
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class UpgradesModule : public ModelModule {
public:
    static std::string keyToolPrice(int id) { return "upgrades.price." + std::to_string(id); }
    static std::string keyToolDeliveryTime(int id) { return "upgrades.delivery." + std::to_string(id); }
    static std::string keyToolDifficultyCap(int id) { return "upgrades.difficulty." + std::to_string(id); }
    static std::string keyToolGetItNowPrice(int id) {
        return "upgrades.getitnow.price." + std::to_string(id);
    }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::int32_t ToolPrice(int id) const;
    std::int32_t ToolDeliveryTime(int id) const;  // seconds
    float ToolDifficulty(int id) const;
    std::int32_t ToolGetItNowPrice(int id) const;
};

}  // namespace Common::Managers
