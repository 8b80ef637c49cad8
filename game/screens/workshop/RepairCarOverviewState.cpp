#include "game/screens/workshop/RepairCarOverviewState.h"

#include "engine/platform/Prefs.h"
#include "game/economy/GlobalData.h"
#include "game/workshop/camera/PlayerInputInfo.h"

using namespace Gameplay;

bool RepairCarOverviewState::shownTutorialPopup() {
    return eng::Prefs::Instance().GetInt(TUTORIAL_SHOW_KEY, 0) == 1;
}

void RepairCarOverviewState::SetShownTutorialPopup(bool value) {
    eng::Prefs::Instance().SetInt(TUTORIAL_SHOW_KEY, value ? 1 : 0);
}

void RepairCarOverviewState::StartState(StartParameterPtr parameter) {
    GameplayState::StartState(parameter);
    auto* c = connector();
    c->onAnalizeButton = [this] { OnAnalizeCar(); };
    c->onJobDetailsButton = [this] { OnJobDetails(); };
    c->onAnalizeElementButton = [this] { OnAnalizeElement(); };
    c->onUnmountButton = [this] { OnUnmountElement(); };
    c->onFixButton = [this] { OnFixElement(); };
    c->onReplaceButton = [this] { OnReplaceElement(); };
    if (auto* warning = c->warningText.Get()) warning->gameObject()->SetActive(false);
    bool shown = shownTutorialPopup();
    tutorialShown = firstTutorialPartShown = secondTutorialPartShown = thirdTutorialPartShown = shown;
    tutorialTapZoomInEndTime = 0;
    PlayerInputInfo::inputArea = DragArea::Of(c->dragButton.Get());
    partGroupView = false;
    currentSelection = nullptr;
    highlightParts.clear();
    previousShaders.clear();
}

void RepairCarOverviewState::UpdateState() {
    GameplayState::UpdateState();
}

void RepairCarOverviewState::UnfreezeState() {
    GameplayState::UnfreezeState();
    currentSelection = nullptr;
    PlayerInputInfo::inputArea = DragArea::Of(connector()->dragButton.Get());
}

void RepairCarOverviewState::FinishState() {
    GameplayState::FinishState();
}

void RepairCarOverviewState::OnPartClicked(Part*) {}
void RepairCarOverviewState::OnAnalizeCar() {}
void RepairCarOverviewState::OnJobDetails() {}
void RepairCarOverviewState::OnAnalizeElement() {}
void RepairCarOverviewState::OnUnmountElement() {}
void RepairCarOverviewState::OnFixElement() {}
void RepairCarOverviewState::OnReplaceElement() {}
void RepairCarOverviewState::OnBack() {}
void RepairCarOverviewState::CheckSuccess() {}
bool RepairCarOverviewState::TryToWorkOnPart() {
    return false;
}
void RepairCarOverviewState::EnablePartHighlight(Part*) {}
void RepairCarOverviewState::DisablePartHighlight(Part*) {}
void RepairCarOverviewState::UpdatePart() {}
