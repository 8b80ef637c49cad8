/*
 * Derives default prices, delivery times and difficulty caps for as many tools as the balance
 * catalogue lists, then reads the current values by tool id. The getters do not check the id, so
 * callers must keep to the ids described here.
 */
#include "game/model/modules/UpgradesModule.h"

#include "game/model/modules/BalanceCatalogue.h"

namespace Common::Managers {

void UpgradesModule::FillModelDescription(Common::Model::ModelDescription& d) {
    const int n = FindBalanceCatalogue().toolCount;
    for (int k = 1; k <= n; ++k) {
        // Defaults grow in line with the id: tool 3 costs 300, takes 90 seconds and costs 150 to
        // get at once.
        d.AddDescription(keyToolPrice(k), std::int32_t{100 * k});
        d.AddDescription(keyToolDeliveryTime(k), std::int32_t{30 * k});
        // Divides by n - 1 on purpose: the last tool's cap lies above 1, and with one tool it is +inf.
        d.AddDescription(keyToolDifficultyCap(k), static_cast<float>(k) / static_cast<float>(n - 1));
        d.AddDescription(keyToolGetItNowPrice(k), std::int32_t{50 * k});
    }
    // Id 0, owning no tool, gets a difficulty cap but no price or delivery time. It lies outside
    // the loop because the formula there would give it 0.
    d.AddDescription(keyToolDifficultyCap(0), 0.14f);
}

std::int32_t UpgradesModule::ToolPrice(int id) const {
    return settings().GetInt(keyToolPrice(id));
}
std::int32_t UpgradesModule::ToolDeliveryTime(int id) const {
    return settings().GetInt(keyToolDeliveryTime(id));
}
float UpgradesModule::ToolDifficulty(int id) const {
    return settings().GetFloat(keyToolDifficultyCap(id));
}
std::int32_t UpgradesModule::ToolGetItNowPrice(int id) const {
    return settings().GetInt(keyToolGetItNowPrice(id));
}

}  // namespace Common::Managers
