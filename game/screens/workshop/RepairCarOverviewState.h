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
#include "game/workshop/PartLooks.h"
#include "game/workshop/camera/OccluderFader.h"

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

    // Help for reading and aiming at the car. The self-turn pauses this long after the last touch
    // or selection: a tap and the reach for a part button take a second or two, in which the car
    // would otherwise turn 10 to 20 degrees away from where the player aimed.
    static constexpr float CAMERA_IDLE_PAUSE_SECONDS = 3;
    static constexpr const char* TINT_HIDDEN_KEY = "workshop.tint.hidden";
    bool conditionTintShown = true;
    Part* warningPart = nullptr;  // what the warning asks to take off first, pointed at while it shows
    Gameplay::PartLooks partLooks;
    Gameplay::OccluderFader occluders;
    float lastViewUpdateTime = -1;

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
    // The first job, started before the tutorial was done: the one the tutorial points through.
    bool IsTutorialJob() const { return !thirdTutorialPartShown; }
    bool ShownAreaHasNoVisiblePart() const;
    // The condition tint of a part whose health is known (the analysis results' colours by band), and
    // the pointing pulse at real time `now`.
    static eng::vec4 ConditionTintFor(int health);
    static eng::vec4 PointingColorAt(float now);
    void SetConditionTintShown(bool shown);
    // The colour the part wears in the 3D view now (transparent black for none, or while faded).
    eng::vec4 LookOf(const Part& part) const;

private:
    void EnablePartButtons();
    void UpdatePartPanel();
    void UpdateTutorialLine();
    void LeaveAreaView();
    void MountLastAndSelect();
    void Select(Part* part);
    void ShowGiveUpPopup();
    void TutorialStep();
    void ShowTutorialPopup(const char* key, const char* defaultText);
    void CreateCamera();
    // Each pass: which part wears which look, what fades out of the camera's way, and whether the
    // camera holds its own turn.
    void UpdateView();
    void UpdateLooks(float now);
    void UpdateOccluders(float dt);
};
