/*
 * Builds the list of worn parts for the current job's car when the screen starts. StartState walks
 * the part groups of the spawned car, drops the parts that need no repair and passes the rest to
 * the connector's AddItem, which clones a template line and fills it. The list is a snapshot:
 * nothing here refreshes it while the screen stays open.
 */
#include "game/screens/workshop/AnalysisResultsState.h"

#include "engine/core/GameObject.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartsConfig.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/ui/ColorManager.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/RepairCarScene.h"

using namespace Gameplay;
using Common::Managers::ColorManager;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

// Both comparisons are strict, so a health exactly on either threshold gets the yellow of the last
// line.
eng::vec4 AnalysisResultsStateConnector::PercentageColor(int percentage) {
    auto category = [](ColorManager::ColorCategory c) {
        auto* colors = Manager::Get<ColorManager>();
        return colors != nullptr ? colors->GetColorForCategory(c) : eng::vec4(1);
    };
    if (percentage < GameConfig::PART_NEEDS_REPLACING_THRESHOLD)
        return category(ColorManager::ColorCategory::FONT_COLOR_RED);
    if (percentage > GameConfig::PART_NEEDS_FIXING_THRESHOLD)
        return category(ColorManager::ColorCategory::FONT_COLOR_GREEN);
    return {1, 1, 0, 1};
}

GameUI::AnalysisItem* AnalysisResultsStateConnector::AddItem(std::shared_ptr<const eng::Sprite> icon,
                                                             const std::string& partName, int percentage) {
    // Without a template or a parent no line is created; StartState ignores the null and goes on
    // with the next part.
    if (!analysisItem || !analysisParent) return nullptr;
    eng::GameObject* line = analysisItem->Instantiate(analysisParent.Get());
    auto* item = line->GetComponentInChildren<GameUI::AnalysisItem>(true);
    if (item == nullptr) return nullptr;
    if (auto* image = item->icon.Get()) {
        image->SetSprite(std::move(icon));
        image->preserveAspect = true;
    }
    if (auto* name = item->part.Get()) name->SetText(partName);
    if (auto* health = item->fixPercentage.Get()) {
        health->SetText(std::to_string(percentage) + "%");
        health->color = PercentageColor(percentage);
    }
    items.push_back(item);
    return item;
}

void AnalysisResultsState::StartState(StartParameterPtr parameter) {
    GameplayState::StartState(parameter);
    auto job = GlobalData::currentJob;
    if (!job) return;
    // Set before the car is looked up, so the job counts as analysed even if its car is gone and
    // no line can be added.
    job->analysisDone = true;
    auto* carObject = job->spawnedCar.Get();
    auto* car = carObject != nullptr ? carObject->GetComponent<CarForAssembling>() : nullptr;
    if (car == nullptr) return;
    auto* c = connector();
    c->items.clear();
    for (auto& group : car->PartGroups)
        for (auto& part : group->Parts) {
            // The same threshold as in PercentageColor: a part exactly on it is still listed, in
            // yellow, while a part above it is skipped, so this list never shows green.
            if (!CarForAssembling::IsShown(*part) || part->Health > GameConfig::PART_NEEDS_FIXING_THRESHOLD)
                continue;
            const Part* entry =
                GameConfig::partsConfig ? GameConfig::partsConfig->GetPart(part->Name) : nullptr;
            // The catalogue's icon wins; the car part's own icon is used only when there is no
            // catalogue or it has no entry of that name.
            c->AddItem(entry != nullptr ? entry->Icon.sprite : part->Icon.sprite,
                       WorkshopUi::PartDisplayName(part->Name), part->Health);
        }
}

TopBarController::OnReturnTransition AnalysisResultsState::topBarOnReturnTransition() {
    // Captures nothing and looks up the scene and the state machine when it runs, so it does not
    // rely on this state, which the pop may remove.
    return [] {
        if (GlobalData::repairCarScene) GlobalData::repairCarScene->EnableAll(true);
        Manager::Get<StateMachineManager>()->PopStatesUntil<RepairCarOverviewState>();
    };
}
