/*
 * Reads prices from the settings on each call and holds no values of its own, so a changed setting
 * shows at the next read.
 */
#pragma once
// Starting money, prices and the ad reward; one garage price per authored garage.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class PricingModule : public ModelModule {
public:
    static std::string keyCoinsForAd() { return "ad.coins"; }
    static std::string keyAnalizePrice() { return "price.analize"; }
    static std::string keyInitialMoney() { return "coins.start"; }
    static std::string keyPartPriceMultiplier() { return "part.price.multiplier"; }
    static std::string keyGetItNowPrice() { return "part.instant.delivery.price"; }
    // Garage 2 gives "price.garage.2". Declaring and reading both rely on this function, with ids
    // counted from 0.
    static std::string keyGaragePrice(int id) { return "price.garage." + std::to_string(id); }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::int32_t CoinsForAd() const;
    std::int32_t AnalizePrice() const;
    std::int32_t InitialMoney() const;
    // The only float among these values, so it has to be declared and read as one.
    float GetPartPriceMultiplier() const;
    std::int32_t GetItNowPrice() const;
    std::int32_t GaragePrice(int index) const;
};

}  // namespace Common::Managers
