#pragma once
// What the test drive and the hand-repair minigame ask of the workshop and the popups, which sit
// above them: hiding and showing the workshop, the way back to the repair overview, the analysis
// results, the generic and watch-ads popups. Installed with the workshop's screens
// (content/services/DriveServices.cpp); an empty slot is skipped.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}
#include "game/screens/workshop/WorkshopExits.h"

namespace GameUI {
class SimpleRepeatButton;
}

namespace Gameplay {

// The popups these screens open are the workshop's kind.
using LinkPopup = WorkshopPopup;

struct WorkshopLinks {
    // repairCarScene.EnableAll / EnableCar.
    std::function<void(bool)> enableAll;
    std::function<void(bool)> enableCar;
    // The workshop camera's controller pose, the minigame camera starts from it.
    std::function<bool(eng::vec3& position, eng::quat& rotation)> workshopCameraPose;
    // The `parent` of the workshop car's first area entry of a part type, or null.
    std::function<eng::GameObject*(int partType)> areaObject;
    std::function<eng::GameObject*()> workshopCar;
    // The finger on the current workshop drag area: the minigame sets its own area while it runs.
    std::function<void(GameUI::SimpleRepeatButton* area)> setInputArea;
    std::function<void()> pushAnalysisResults;
    std::function<void()> popStatesUntilOverview;
    std::function<void(LinkPopup popup)> pushGenericPopup;
    // The watch-ads popup in its default mode; after a watched ad, `doAfterWatchedAd` runs.
    std::function<void(std::function<void()> doAfterWatchedAd)> pushWatchAdsPopup;
    std::function<void()> popState;

    static WorkshopLinks& Get() {
        static WorkshopLinks links;
        return links;
    }
};

}  // namespace Gameplay
