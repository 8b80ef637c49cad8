#pragma once
// The central screen of a job: creates the job's car and the orbit camera in the workshop, lets the
// player pick parts, take them off, open doors and look up their health, and starts the part-level
// screens (analysis, fix, replace, shops) that all return here. Tests the job for completion each time
// it becomes current again. Entry: accepting a job switches here (LoadAsync::Load<RepairCarOverviewState>).
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "game/economy/Job.h"
#include "game/economy/Part.h"
#include "game/screens/kit/GameplayState.h"
#include "game/screens/workshop/RepairCarOverviewStateConnector.h"

namespace Gameplay {
class RepairCarScene;
class CarForAssembling;
class GarageConfig;
class GarageCamera;
struct PartTypesGroup;
}  // namespace Gameplay

class RepairCarOverviewState : public GameplayState<RepairCarOverviewStateConnector> {
public:
    using Part = Gameplay::Part;

    eng::vec4 highlightColor{0.9f, 0.4f, 0, 1};
    static constexpr const char* HIGHLIGHT_SHADER = "_X/Diffuse + Color Highlight";
    static constexpr const char* TUTORIAL_SHOW_KEY = "tutorial.show";

    bool tutorialShown = false;
    bool firstTutorialPartShown = false;
    bool secondTutorialPartShown = false;
    bool thirdTutorialPartShown = false;
    float tutorialTapZoomInEndTime = 0;
    Part::PartType currentPartType = Part::PartType::None;
    std::shared_ptr<Gameplay::RepairCarScene> repairCarScene;
    bool partGroupView = false;
    Part* currentSelection = nullptr;
    std::vector<Part*> highlightParts;
    std::map<Part*, std::vector<eng::Shader*>> previousShaders;

    TopBarController::TopBarMode topBarMode() const override { return TopBarController::TopBarMode::All; }
    bool hasBackgroundOverlay() const override { return false; }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override {
        return [this] { OnBack(); };
    }

    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;
    void UnfreezeState() override;
    void FinishState() override;

    // Called by PlayerInput for each accepted tap on the car.
    virtual void OnPartClicked(Part* part);

    void OnAnalizeCar();
    void OnJobDetails();
    void OnAnalizeElement();
    void OnUnmountElement();
    void OnFixElement();
    void OnReplaceElement();
    void OnBack();

    void CheckSuccess();
    bool TryToWorkOnPart();
    void EnablePartHighlight(Part* part);
    void DisablePartHighlight(Part* part);
    void UpdatePart();

    Gameplay::CarForAssembling* car() const;
    Gameplay::Job* job() const;
    Gameplay::GarageConfig* garage() const;
    Gameplay::GarageCamera* garageCamera() const;
    // The end of a job replaces one screen with the next (success, failure, the garage). Screens opened
    // above the overview (a shop, the replace screen, the test drive, a popup) would stay under those, so
    // the pops down to the overview are queued first when it is on the stack below the current screen.
    static void CloseScreensAbove(Common::Managers::StateMachineManager& machine);

    static bool shownTutorialPopup();
    static void SetShownTutorialPopup(bool value);
    // The health of the part may be shown: analysed alone or with the whole car.
    bool HealthRevealed(const Part& part) const;
    // The part panel's text: the translated name, a blank, the health or "?", and "%".
    std::string PartPanelText(const Part& part) const;

private:
    void EnablePartButtons();
    void UpdatePartPanel();
    void UpdateTutorialLine();
    bool ShownAreaHasNoVisiblePart() const;
    void LeaveAreaView();
    void MountLastAndSelect();
    void Select(Part* part);
    void ShowGiveUpPopup();
    void TutorialStep();
    void ShowTutorialPopup(const char* key, const char* defaultText);
    void CreateCamera();
};
