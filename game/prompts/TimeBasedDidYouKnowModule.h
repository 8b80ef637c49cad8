#pragma once
// The framework's did-you-know tips: when a tip is due by play time (never in the first session), the
// tips' video names and where their videos are served. This game does not create it.
#include <string>
#include <vector>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class TimeBasedDidYouKnowModule : public ModelModule {
public:
    enum class GoToState { None = 0, Crafting = 1, Blueprints = 2 };
    static constexpr int TIPS_COUNT = 50;
    static constexpr const char* invalidName = "invalidName";
    // The tips content server (a deployment value).
    static constexpr const char* TIPS_CONTENT_URL = "https://tips.repairshop.invalid/";

    static std::string keyFirstTime() { return "didyouknow.firsttime"; }
    static std::string keyNextTimeDivider() { return "didyouknow.nexttimedivider"; }
    static std::string keyEnabled() { return "didyouknow.enabled"; }
    static std::string keyVideoName(int i) { return "didyouknow." + std::to_string(i) + ".videoname"; }
    static std::string keyGoToState(int i) {
        return "didyouknow." + std::to_string(i) + ".gotofeature.state";
    }
    static std::string keyGoToEnabled(int i) {
        return "didyouknow." + std::to_string(i) + ".gotofeature.enabled";
    }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    // Counts the tips granted in this run only; every run starts again from firsttime.
    bool HasToShowDidYouKnow(float passedTime);
    bool IsDidYouKnowEnabled() const;
    bool IsGoToFeatureEnabled(int i) const;
    GoToState GetGoToState(int i) const;
    std::vector<std::string> GetVideoNames() const;
    static std::string GetVideoUrl(const std::string& videoName);

    int showsCount = 0;
};

}  // namespace Common::Managers
