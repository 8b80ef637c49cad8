/*
 * Declares the fixed prices first and then one price per garage, taking the number of garages from
 * the balance catalogue. The catalogue's source must be installed beforehand, or
 * FindBalanceCatalogue throws when the fixed keys are already declared.
 */
#include "game/model/modules/PricingModule.h"

#include "game/model/modules/BalanceCatalogue.h"

namespace Common::Managers {

void PricingModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyCoinsForAd(), std::int32_t{600});
    d.AddDescription(keyAnalizePrice(), std::int32_t{600});
    d.AddDescription(keyInitialMoney(), std::int32_t{500});
    d.AddDescription(keyPartPriceMultiplier(), 1.0f);
    d.AddDescription(keyGetItNowPrice(), std::int32_t{100});
    const int garages = FindBalanceCatalogue().garageCount;
    // Garage 0 costs nothing and garage 3 costs 3000; a count of zero declares no garage price.
    for (int i = 0; i < garages; ++i) d.AddDescription(keyGaragePrice(i), std::int32_t{1000 * i});
}

std::int32_t PricingModule::CoinsForAd() const {
    return settings().GetInt(keyCoinsForAd());
}
std::int32_t PricingModule::AnalizePrice() const {
    return settings().GetInt(keyAnalizePrice());
}
std::int32_t PricingModule::InitialMoney() const {
    return settings().GetInt(keyInitialMoney());
}
float PricingModule::GetPartPriceMultiplier() const {
    return settings().GetFloat(keyPartPriceMultiplier());
}
std::int32_t PricingModule::GetItNowPrice() const {
    return settings().GetInt(keyGetItNowPrice());
}
// Declared indexes run from 0 to garageCount - 1; GetInt throws for one the settings lack.
std::int32_t PricingModule::GaragePrice(int index) const {
    return settings().GetInt(keyGaragePrice(index));
}

}  // namespace Common::Managers
