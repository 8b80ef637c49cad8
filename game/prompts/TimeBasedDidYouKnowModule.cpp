/*
 * Schedules tips by elapsed play time and reads their settings by index. HasToShowDidYouKnow both
 * decides and advances: a true answer raises showsCount, which moves the next threshold, so a
 * caller should ask only when it is ready to show the tip.
 */
#include "game/prompts/TimeBasedDidYouKnowModule.h"

#include <algorithm>
#include <cstdint>

#include "game/core/PlayerSession.h"

namespace Common::Managers {

void TimeBasedDidYouKnowModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyFirstTime(), std::int32_t{600});
    d.AddDescription(keyNextTimeDivider(), std::int32_t{900});
    d.AddDescription(keyEnabled(), false);
    // A tip that keeps the placeholder name is described but not offered; GetVideoNames filters it
    // out.
    for (int i = 0; i < TIPS_COUNT; ++i) {
        d.AddDescription(keyVideoName(i), std::string(invalidName));
        d.AddDescription(keyGoToState(i), std::int32_t{0});
        d.AddDescription(keyGoToEnabled(i), false);
    }
}

bool TimeBasedDidYouKnowModule::HasToShowDidYouKnow(float passedTime) {
    if (Common::PlayerSession::GetSessionNo() == 1 || !IsDidYouKnowEnabled()) return false;
    const float first = static_cast<float>(settings().GetInt(keyFirstTime()));
    const int divider = settings().GetInt(keyNextTimeDivider());
    // The comparison is strict. With 600 and 900 the tips fall due after 600, 1500 and 2400. A
    // divider of 0 counts as 1 in the product, so the thresholds still climb: 600, 600, 601.
    const bool due = showsCount == 0 ? passedTime > first
                                     : passedTime - first -
                                               static_cast<float>(std::max(divider, 1)) *
                                                   static_cast<float>(showsCount - 1) >
                                           static_cast<float>(divider);
    if (due) ++showsCount;
    return due;
}

bool TimeBasedDidYouKnowModule::IsDidYouKnowEnabled() const {
    return settings().GetBool(keyEnabled());
}

bool TimeBasedDidYouKnowModule::IsGoToFeatureEnabled(int i) const {
    return settings().GetBool(keyGoToEnabled(i), false);
}

TimeBasedDidYouKnowModule::GoToState TimeBasedDidYouKnowModule::GetGoToState(int i) const {
    return static_cast<GoToState>(settings().GetInt(keyGoToState(i), 0));
}

std::vector<std::string> TimeBasedDidYouKnowModule::GetVideoNames() const {
    std::vector<std::string> names;
    // The walk ends at the first index without a text, while a placeholder is skipped and the walk
    // goes on. The result is packed: if tip 0 is a placeholder, position 0 holds tip 1, so
    // positions are not tip indices for GetGoToState.
    for (int i = 0; settings().HasString(keyVideoName(i)); ++i) {
        const std::string& name = settings().GetString(keyVideoName(i));
        if (name != invalidName) names.push_back(name);
    }
    return names;
}

std::string TimeBasedDidYouKnowModule::GetVideoUrl(const std::string& videoName) {
    return std::string(TIPS_CONTENT_URL) + "DidYouKnow/VideoPath?filePath=didYouKnow/" + videoName;
}

}  // namespace Common::Managers
