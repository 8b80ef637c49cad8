#pragma once
// Per ad context: after how much total play time (whole seconds) the first time-based ad comes, and how
// much longer each later gap grows. Used slots are counted in the store under <ctx>AdsShown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class TimeBasedAdRequirementsModule : public ModelModule {
public:
    explicit TimeBasedAdRequirementsModule(std::shared_ptr<const std::vector<std::string>> contextIds);

    static std::string keyFirstTime(const std::string& contextId) { return "ad." + contextId + ".firsttime"; }
    static std::string keyNextTimeDelayAddition(const std::string& contextId) {
        return "ad." + contextId + ".nexttimedelayaddition";
    }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    const std::vector<std::string>& contexts() const { return *contextIds; }
    std::int32_t FirstTime(const std::string& contextId) const;
    std::int32_t NextTimeDelayAddition(const std::string& contextId) const;

    static std::string adsShownForContextKey(const std::string& contextId) { return contextId + "AdsShown"; }
    // Grants one ad when the next slot has passed, then counts every slot passed so far as used.
    bool HasToShowAdForContext(const std::string& contextId, int timeInGame) const;
    // Seconds until the next slot (negative once it passed); 0 when the gate is off.
    int TimeRemainingForContext(const std::string& contextId, int timeInGame) const;
    // The smallest k >= 0 whose slot lies after timeInGame, stored as the used-slot count.
    void CalculateFakeAdsShown(const std::string& contextId, int timeInGame, int first, int next) const;

private:
    long long NextSlot(const std::string& contextId) const;

public:
private:
    std::shared_ptr<const std::vector<std::string>> contextIds;
};

}  // namespace Common::Managers
