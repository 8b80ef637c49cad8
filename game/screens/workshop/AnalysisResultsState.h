#pragma once
// The whole-car analysis: marks the job analysed (every health is then shown in the workshop) and
// lists each fitted part at or below 80 % with its icon, name and health coloured by severity. Pushed
// after the paid analysis or the test drive, and by the overview once the job is analysed; back
// returns to the overview with the workshop shown.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "game/screens/kit/GameplayState.h"
#include "game/screens/workshop/AnalysisItem.h"

class AnalysisResultsStateConnector : public UIConnector {
public:
    eng::Handle<eng::Transform> analysisParent;
    eng::TemplatePtr analysisItem;
    std::vector<eng::Handle<GameUI::AnalysisItem>> items;

    GameUI::AnalysisItem* AddItem(std::shared_ptr<const eng::Sprite> icon, const std::string& partName,
                                  int percentage);
    // Red below 50, yellow from 50 to 80, green above 80.
    static eng::vec4 PercentageColor(int percentage);
};

class AnalysisResultsState : public GameplayState<AnalysisResultsStateConnector> {
public:
    bool hasBackgroundOverlay() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override { return TopBarController::TopBarMode::All; }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override;

    void StartState(StartParameterPtr parameter) override;
};
