/*
 * Runs the workshop view of a job: the player taps parts of the car, inspects, unmounts, repairs
 * or replaces them, and the job ends in success once each part is healthy enough. StartState
 * builds the scene and then the camera, whose input calls OnPartClicked; that either opens an area
 * or sets currentSelection, and UpdatePart brings the buttons and texts in line. Repair and
 * replacement happen on pushed screens, and UnfreezeState checks their outcome. Each frame
 * UpdateState drops stale highlights, then fades what blocks the view and colours the parts.
 * Highlights, looks and fades all work on the same renderers, so their order matters.
 */
#include "game/screens/workshop/RepairCarOverviewState.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/audio/CarClipNames.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartsConfig.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslateText.h"
#include "game/localization/TranslationDefaults.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/endjob/SuccessState.h"
#include "game/screens/jobs/JobDetailsState.h"
#include "game/screens/minigame/FixPartMinigameState.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/testdrive/TestDrivePopupState.h"
#include "game/screens/workshop/AnalysisResultsState.h"
#include "game/screens/workshop/ReplacePartState.h"
#include "game/screens/workshop/WorkshopGuide.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/ui/ColorManager.h"
#include "game/ui/widgets/WidgetSounds.h"
#include "game/utils/TimeScaleHelper.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/RenderersBounds.h"
#include "game/workshop/RepairCarScene.h"
#include "game/workshop/camera/DeactivatePlatformWhenUnderGround.h"
#include "game/workshop/camera/GarageCamera.h"
#include "game/workshop/camera/PlayerInput.h"
#include "game/workshop/camera/PlayerInputInfo.h"

using namespace Gameplay;
using Common::Localization::StringTransformations;
using Common::Localization::TranslateText;
using Common::Localization::TranslationDefaults;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {
// Sound, Fixable and MustBeReplaced split the health scale without overlap: a part exactly at the
// fixing threshold is still fixable, and so is one exactly at the replacing threshold.
bool Sound(const Part& part) {
    return part.Health > GameConfig::PART_NEEDS_FIXING_THRESHOLD;
}

bool Fixable(const Part& part) {
    return part.Health >= GameConfig::PART_NEEDS_REPLACING_THRESHOLD &&
           part.Health <= GameConfig::PART_NEEDS_FIXING_THRESHOLD;
}

bool MustBeReplaced(const Part& part) {
    return part.Health < GameConfig::PART_NEEDS_REPLACING_THRESHOLD;
}
}  // namespace

// Does nothing when this screen is already current. The stack is searched before popping, because
// PopStatesUntil would otherwise have no overview to stop at.
void RepairCarOverviewState::CloseScreensAbove(StateMachineManager& machine) {
    if (machine.IsCurrentStateA<RepairCarOverviewState>()) return;
    const auto& stack = machine.stack();
    const bool inJob = std::any_of(stack.begin(), stack.end(), [](const State* s) {
        return dynamic_cast<const RepairCarOverviewState*>(s) != nullptr;
    });
    if (inJob) machine.PopStatesUntil<RepairCarOverviewState>();
}

// Null before the scene exists and after the car is gone, so callers that can run at such times
// test it.
CarForAssembling* RepairCarOverviewState::car() const {
    return repairCarScene ? repairCarScene->car.Get() : nullptr;
}

Job* RepairCarOverviewState::job() const {
    return GlobalData::currentJob.get();
}

GarageConfig* RepairCarOverviewState::garage() const {
    return repairCarScene ? repairCarScene->garage.Get() : nullptr;
}

GarageCamera* RepairCarOverviewState::garageCamera() const {
    return repairCarScene ? repairCarScene->garageCamera.get() : nullptr;
}

bool RepairCarOverviewState::shownTutorialPopup() {
    return eng::Prefs::Instance().GetInt(TUTORIAL_SHOW_KEY, 0) == 1;
}

void RepairCarOverviewState::SetShownTutorialPopup(bool value) {
    eng::Prefs::Instance().SetInt(TUTORIAL_SHOW_KEY, value ? 1 : 0);
}

// A part's health is known either from checking that part alone or from the analysis of the whole
// car, which reveals every part of the job at once.
bool RepairCarOverviewState::HealthRevealed(const Part& part) const {
    const Job* j = job();
    return part.HealthKnown || (j != nullptr && j->analysisDone);
}

// For example "Wheel 35%" once the health is revealed, and "Wheel ?%" before.
std::string RepairCarOverviewState::PartPanelText(const Part& part) const {
    std::string name = StringTransformations::FirstLetterUpper(WorkshopUi::PartDisplayName(part.Name));
    return name + " " + (HealthRevealed(part) ? std::to_string(part.Health) : std::string("?")) + "%";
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
    c->onTintToggleButton = [this] { SetConditionTintShown(!conditionTintShown); };
    if (auto* warning = c->warningText.Get()) warning->gameObject()->SetActive(false);
    bool shown = shownTutorialPopup();
    // All the tutorial flags start from the one saved value, so a returning player skips every
    // step. CheckSuccess later reads thirdTutorialPartShown to choose the ending.
    tutorialShown = firstTutorialPartShown = secondTutorialPartShown = thirdTutorialPartShown = shown;
    tutorialTapZoomInEndTime = 0;
    PlayerInputInfo::inputArea = DragArea::Of(c->dragButton.Get());
    partGroupView = false;
    // The selection, highlight records, looks and fades hold pointers into a car, so nothing from
    // an earlier run may be left when the new scene is made.
    currentSelection = nullptr;
    highlightParts.clear();
    previousShaders.clear();
    currentPartType = Part::PartType::None;
    partLooks.ClearAll();
    occluders.ReleaseAll();
    warningPart = nullptr;
    // A negative time means no frame has been seen yet; UpdateView then uses a step of 0 instead
    // of the whole time since startup.
    lastViewUpdateTime = -1;
    SetConditionTintShown(eng::Prefs::Instance().GetInt(TINT_HIDDEN_KEY, 0) != 1);

    // The scene is published and initialised before CreateCamera, which takes the garage's camera
    // settings and the car from it. UpdatePart follows because the guide's hint line needs the
    // car.
    repairCarScene = std::make_shared<RepairCarScene>();
    GlobalData::repairCarScene = repairCarScene;
    repairCarScene->Init();
    CreateCamera();
    UpdatePart();
    repairCarScene->EnableAll(true);
}

// Needs an initialised scene with both garage and car, as it uses them unchecked. A missing
// template throws, since the job cannot be played without a camera.
void RepairCarOverviewState::CreateCamera() {
    auto* config = GameConfig::instance.Get();
    if (config == nullptr || !config->cameraTemplate)
        throw std::runtime_error("RepairCarOverviewState: the game has no workshop camera template");
    CarForAssembling* forCar = car();
    eng::GameObject* copy = config->cameraTemplate->Instantiate();
    repairCarScene->cameraObject = copy;
    repairCarScene->garageCamera = std::make_unique<GarageCamera>(
        garage()->cameraConfig, forCar->gameObject(), copy, DragArea::Of(connector()->dragButton.Get()));
    repairCarScene->garageCamera->idlePauseSeconds = CAMERA_IDLE_PAUSE_SECONDS;
    auto* input = copy->AddComponent<PlayerInput>();
    // The overview outlives the job's camera, so the camera's taps may call back into it.
    input->Init([this](Part* part) { OnPartClicked(part); }, copy->GetComponentInChildren<eng::Camera>(true),
                forCar);
    auto* platform = copy->AddComponent<DeactivatePlatformWhenUnderGround>();
    // The lift is found as the nearest mesh renderer at or above the car. UpdateOccluders looks it
    // up the same way to leave it out of the fading.
    if (auto* lift = forCar->GetComponentInParent<eng::MeshRenderer>()) platform->Init(lift->gameObject());
}

void RepairCarOverviewState::UpdateState() {
    GameplayState::UpdateState();
    if (auto* camera = garageCamera()) {
        // The camera is told each frame whether a part is selected, so no other method has to
        // report a change of selection.
        camera->interactionHeld = currentSelection != nullptr;
        camera->Update();
    }
    // This is where a former selection loses its highlight: selecting another part just adds to
    // the list. The walk goes backwards because DisablePartHighlight erases from highlightParts.
    for (std::size_t i = highlightParts.size(); i-- > 0;)
        if (highlightParts[i] != currentSelection) DisablePartHighlight(highlightParts[i]);
    UpdateView();
    if (!tutorialShown) TutorialStep();
}

// Runs when a screen above closes, be it the repair, the replacement or a popup. The selection is
// dropped, so the player picks a part afresh. CheckSuccess comes last because it may replace this
// state.
void RepairCarOverviewState::UnfreezeState() {
    GameplayState::UnfreezeState();
    currentSelection = nullptr;
    // A job that ended above this screen may have taken the garage, the car and this screen's UI.
    if (connector() == nullptr) return;
    if (car() != nullptr) UpdatePart();
    PlayerInputInfo::inputArea = DragArea::Of(connector()->dragButton.Get());
    CheckSuccess();
}

void RepairCarOverviewState::FinishState() {
    // Shaders, looks and fades are given back before the base class finishes, while the connector
    // and the renderers can still be used.
    for (std::size_t i = highlightParts.size(); i-- > 0;) DisablePartHighlight(highlightParts[i]);
    partLooks.ClearAll();
    occluders.ReleaseAll();
    warningPart = nullptr;
    GameplayState::FinishState();
}

// In the whole-car view a tap on a part other than bodywork opens its area and selects nothing
// yet; a second tap, inside the area, selects. Body parts have no such step and are selected at
// once. A tap on the part already selected just refreshes the panel.
void RepairCarOverviewState::OnPartClicked(Part* part) {
    if (part == nullptr || car() == nullptr) return;
    if (!partGroupView && part->partType != Part::PartType::Body) {
        const PartTypesGroup* area = nullptr;
        if (auto* parts = GameConfig::partsConfig.Get(); parts != nullptr && part->partGroup != nullptr)
            area = parts->GetPartGroup(part->partGroup->GroupName);
        if (area == nullptr) {
            eng::Log::Warning("No area holds the slot of part " + part->Name);
            return;
        }
        currentPartType = area->groupType;
        while (!car()->unmountedPartsStack.empty()) car()->MountLastUnmountedPart();
        repairCarScene->ConfigureOnPartCamera(*area);
        repairCarScene->ShowOnlyPartGroupOf(*part);
        partGroupView = true;
    } else if (part != currentSelection) {
        Select(part);
    }
    UpdatePart();
}

// The previous selection keeps its highlight until the next UpdateState takes it off.
void RepairCarOverviewState::Select(Part* part) {
    currentSelection = part;
    if (part != nullptr) EnablePartHighlight(part);
}

// To be called after any change of the selection, of a part's known health or of what is mounted,
// as the buttons and the panel are not refreshed each frame.
void RepairCarOverviewState::UpdatePart() {
    EnablePartButtons();
    UpdatePartPanel();
    UpdateTutorialLine();
}

// Unknown health offers the check and neither repair nor replacement, so the buttons do not give
// the condition away. Once it is known, at most one of those two is enabled, and neither for a
// sound part. Unmounting is offered in each case.
void RepairCarOverviewState::EnablePartButtons() {
    auto* c = connector();
    Part* part = currentSelection;
    c->SetButtonsVisible(part != nullptr);
    if (part == nullptr) return;
    bool revealed = HealthRevealed(*part);
    RepairCarOverviewStateConnector::EnableButton(c->fixButton.Get(), revealed && Fixable(*part));
    RepairCarOverviewStateConnector::EnableButton(c->replaceButton.Get(), revealed && MustBeReplaced(*part));
    RepairCarOverviewStateConnector::EnableButton(c->unmountButton.Get(), true);
    RepairCarOverviewStateConnector::EnableButton(c->analizeElementButton.Get(), !revealed);
    auto* label = c->unmountButton ? c->unmountButton->GetComponentInChildren<TranslateText>(true) : nullptr;
    if (label == nullptr) return;
    const auto& menu = part->interactionMenu;
    if (menu.interactionType == InteractionMenu::InteractionType::Opening) {
        // A part still swinging open already counts as open, so the label offers to close it from
        // the moment the movement starts.
        bool closed = !menu.Opened && !menu.Opening;
        label->translationKey = closed ? "gameplay.open" : "gameplay.close";
        label->defaultText = closed ? "打开" : "关闭";
    } else {
        label->translationKey = "fix.part.unmount";
        label->defaultText = "卸载";
    }
    label->ForceRefresh();
}

void RepairCarOverviewState::UpdatePartPanel() {
    auto* c = connector();
    if (auto* panel = c->partDataPanel.Get()) panel->SetActive(currentSelection != nullptr);
    if (currentSelection != nullptr)
        if (auto* text = c->partState.Get()) {
            text->SetText(PartPanelText(*currentSelection));
            // The figure in the colour its part wears in the view.
            text->color = HealthRevealed(*currentSelection)
                              ? AnalysisResultsStateConnector::PercentageColor(currentSelection->Health)
                              : c->partStateColor;
        }
}

// The first active area decides: true when none of its direct children is both active and a mesh,
// as when everything in it has been taken off. With no active area the answer is false.
bool RepairCarOverviewState::ShownAreaHasNoVisiblePart() const {
    CarForAssembling* forCar = car();
    if (forCar == nullptr) return false;
    for (auto& area : forCar->carPartTypes) {
        auto* parent = area.parent.Get();
        if (parent == nullptr || !parent->activeSelf()) continue;
        for (auto* child : parent->transform()->children())
            if (child->gameObject()->activeSelf() &&
                child->gameObject()->GetComponent<eng::MeshRenderer>() != nullptr)
                return false;
        return true;
    }
    return false;
}

// Called from UpdateView each frame as well as from UpdatePart, so it bears a missing connector or
// car.
void RepairCarOverviewState::UpdateTutorialLine() {
    auto* c = connector();
    auto* text = c != nullptr ? c->tutorialText.Get() : nullptr;
    if (text == nullptr || car() == nullptr) return;
    text->SetText(WorkshopGuide(*this).HintLine());
}

// The gate in front of checking, unmounting, repairing and replacing. Body parts always pass; any
// other part passes when CanUnmountPart finds nothing in its way. Otherwise the player is told
// which part has to come off first and the caller must stop. True guarantees a selection and a
// car, which the callers then use unchecked.
bool RepairCarOverviewState::TryToWorkOnPart() {
    Part* part = currentSelection;
    if (part == nullptr || car() == nullptr) return false;
    if (part->partType == Part::PartType::Body) return true;
    Part* dependent = nullptr;
    if (car()->CanUnmountPart(*part, &dependent)) return true;
    // Lower case, as the name usually lands inside a sentence; the first letter of the finished
    // text is raised afterwards, which covers a translation that begins with the name.
    std::string name = dependent != nullptr
                           ? StringTransformations::ToLower(WorkshopUi::PartDisplayName(dependent->Name))
                           : "";
    std::string text =
        WorkshopUi::FillPlaceholder(WorkshopUi::WorkshopText("unmount.need", "先卸载 {0}!"), 0, name);
    connector()->ShowWarning(StringTransformations::FirstLetterUpper(text));
    // Heard and pointed at as well: the part to take off first pulses while the warning shows.
    warningPart = dependent;
    GameUI::WidgetSounds::PlayClip(Gameplay::Audio::CLIP_WARNING);
    return false;
}

// Reveals this one part; the UpdatePart that follows swaps the check button for repair or
// replacement where the health calls for it.
void RepairCarOverviewState::OnAnalizeElement() {
    if (!TryToWorkOnPart()) return;
    currentSelection->HealthKnown = true;
    UpdatePart();
}

// Parts that open, rather than come off, skip the gate, as nothing has to be removed to open them.
// The selection is cleared afterwards, so the buttons disappear with it.
void RepairCarOverviewState::OnUnmountElement() {
    Part* part = currentSelection;
    if (part == nullptr) return;
    bool opening = part->interactionMenu.interactionType == InteractionMenu::InteractionType::Opening;
    if (!opening && !TryToWorkOnPart()) return;
    car()->UnmountPart(part);
    currentSelection = nullptr;
    UpdatePart();
}

void RepairCarOverviewState::OnFixElement() {
    if (!TryToWorkOnPart()) return;
    auto parameter = std::make_shared<FixPartMinigameStateStartParameter>();
    // The minigame gets the selected part itself, not a copy, so this screen sees its health again
    // in CheckSuccess when it unfreezes.
    parameter->part = currentSelection;
    machine()->PushState<FixPartMinigameState>(parameter);
}

void RepairCarOverviewState::OnReplaceElement() {
    if (!TryToWorkOnPart()) return;
    auto parameter = std::make_shared<ReplacePartStateStartParameter>();
    parameter->part = currentSelection;
    machine()->PushState<ReplacePartState>(parameter);
}

// Before the analysis the button leads to the test drive, afterwards straight to its results.
void RepairCarOverviewState::OnAnalizeCar() {
    const Job* j = job();
    if (j != nullptr && j->analysisDone) {
        machine()->PushState<AnalysisResultsState>();
        return;
    }
    machine()->PushState<TestDrivePopupState>();
}

void RepairCarOverviewState::OnJobDetails() {
    // Time stands still while the details are open. Both ways out share one callback, since each
    // has to set the scale back to 1 before the pop.
    TimeScaleHelper::SetTimeScale(0);
    // The running job's details, without the accept button; either way out comes back here.
    auto back = [] {
        TimeScaleHelper::SetTimeScale(1);
        machine()->PopState();
    };
    auto parameter = std::make_shared<JobDetailsStateStartParameter>();
    parameter->showAcceptButton = false;
    parameter->onAccept = back;
    parameter->onReturn = back;
    machine()->PushState<JobDetailsState>(parameter);
}

// Steps back one layer at a time. With two parts unmounted in an area, the first two presses put
// them back, the last one taken off first, the third returns to the whole car and the fourth asks
// about giving up. In the whole-car view a selection takes one more press to clear.
void RepairCarOverviewState::OnBack() {
    CarForAssembling* forCar = car();
    if (forCar == nullptr) return;
    if (partGroupView) {
        LeaveAreaView();
        // Leaving the area is also a moment to end the job. UpdatePart has already run inside
        // LeaveAreaView, so nothing touches this screen after a possible change of state.
        CheckSuccess();
        return;
    }
    if (!forCar->unmountedPartsStack.empty()) {
        MountLastAndSelect();
    } else if (currentSelection != nullptr) {
        currentSelection = nullptr;
    } else {
        ShowGiveUpPopup();
        return;
    }
    UpdatePart();
}

// The stack must not be empty, which both callers test. The part put back becomes the selection,
// so the player sees what has just returned.
void RepairCarOverviewState::MountLastAndSelect() {
    Part* part = car()->MountLastUnmountedPart();
    currentSelection = part;
    EnablePartHighlight(part);
}

// One call either puts back one part or leaves the area, never both; partGroupView tells
// afterwards which it was.
void RepairCarOverviewState::LeaveAreaView() {
    if (!car()->unmountedPartsStack.empty()) {
        MountLastAndSelect();
    } else {
        if (auto* camera = garageCamera()) {
            // Settings, pivot and idle rotation go back together to those of the whole car.
            // Without a car pivot the camera keeps the one it has.
            camera->ChangeConfig(garage()->cameraConfig);
            if (auto* pivot = garage()->carPivot.Get()) camera->pivot = pivot->gameObject();
            camera->autoRotationEnabled = true;
        }
        repairCarScene->ShowAllPartGroups();
        currentSelection = nullptr;
        partGroupView = false;
    }
    UpdatePart();
}

void RepairCarOverviewState::ShowGiveUpPopup() {
    GenericPopup popup;
    popup.messageKey = "gameplay.surrender";
    popup.messageDefault = "你想辞职吗？你不会得到任何钱，你可能会失去你的声誉";
    popup.left = GenericPopup::Button{"cancel", "取消", [] { machine()->PopState(); }};
    // The popup and this screen both close, so that nothing of the job stays on the stack.
    popup.right = {"ok", "好的", [] {
                       machine()->PopState();
                       CloseScreensAbove(*machine());
                       EndGameplay::GoBackToGarage();
                   }};
    GenericPopupState::Show(std::move(popup));
}

// Looks at health alone: one part at or below the fixing threshold is enough to go on with the
// job, and whether parts are mounted plays no role. Callers must treat this as their last step,
// since success replaces the state.
void RepairCarOverviewState::CheckSuccess() {
    CarForAssembling* forCar = car();
    if (forCar == nullptr) return;
    for (auto& group : forCar->PartGroups)
        for (auto& part : group->Parts)
            if (!Sound(*part)) return;
    auto parameter = std::make_shared<SuccessStateStartParameter>();
    parameter->goToTutorialSuccess = !thirdTutorialPartShown;
    // Screens above are closed first, so that the success screen takes the place of the overview
    // and not of something lying on top of it.
    CloseScreensAbove(*machine());
    machine()->SetState<SuccessState>(parameter);
}

// A second call for the same part does nothing. Without that test the highlight shader would be
// saved as the part's own, and the part could never get its look back.
void RepairCarOverviewState::EnablePartHighlight(Part* part) {
    if (part == nullptr || previousShaders.count(part) != 0) return;
    auto* go = part->gameobject.Get();
    auto* renderer = go != nullptr ? go->GetComponent<eng::MeshRenderer>() : nullptr;
    if (renderer == nullptr) return;
    // The part's own look first, so that taking the highlight off gives back the part's own shaders.
    occluders.Release(renderer);
    partLooks.Clear(renderer);
    eng::Shader* highlight = eng::Shader::Find(HIGHLIGHT_SHADER);
    std::vector<eng::Shader*> shaders;
    // The part's own material instances: the highlight must not spread to parts sharing a material.
    for (auto& material : renderer->materials()) {
        shaders.push_back(material->shader());
        // If the highlight shader is not found, the material keeps its own, yet the part is still
        // recorded, so taking the highlight off works the same way.
        if (highlight != nullptr) material->SetShader(highlight);
        material->SetColor("_HighlightColor", highlightColor);
    }
    previousShaders[part] = std::move(shaders);
    highlightParts.push_back(part);
}

// Shaders go back by material index, up to the shorter of the two lists. When the object or its
// renderer is gone, the records are still removed. As this erases from highlightParts, anyone
// looping over that list has to go backwards.
void RepairCarOverviewState::DisablePartHighlight(Part* part) {
    auto it = previousShaders.find(part);
    if (it != previousShaders.end()) {
        auto* go = part->gameobject.Get();
        if (auto* renderer = go != nullptr ? go->GetComponent<eng::MeshRenderer>() : nullptr) {
            const auto& materials = renderer->materials();
            for (std::size_t i = 0; i < materials.size() && i < it->second.size(); ++i)
                materials[i]->SetShader(it->second[i]);
        }
        previousShaders.erase(it);
    }
    std::erase(highlightParts, part);
}

// Takes at most one step per call: the first popup at once, the second after the player has stayed
// a second in the job's area, and then the saved mark that ends the tutorial for good.
void RepairCarOverviewState::TutorialStep() {
    if (!firstTutorialPartShown) {
        ShowTutorialPopup("tutorial.popup.first", "客户说左后轮需要维修。找到它并点击它开始修复");
        firstTutorialPartShown = true;
    } else if (secondTutorialPartShown) {
        // Saved one call after the second popup was raised, not together with it; from then on
        // UpdateState no longer comes here.
        SetShownTutorialPopup(true);
        tutorialShown = true;
    } else if (partGroupView && job() != nullptr && currentPartType == job()->partGroupType) {
        float now = eng::Time::time();
        // Zero means the wait has not begun. Entering the area at time 10 sets the end to 11, and
        // the popup comes in the first frame past that; leaving the area earlier resets the wait
        // to zero.
        if (tutorialTapZoomInEndTime == 0) tutorialTapZoomInEndTime = now + 1;
        if (now > tutorialTapZoomInEndTime) {
            ShowTutorialPopup("tutorial.popup.second",
                              "现在你需要找出，哪个部分已经坏了。点击每个部件并检查其状况！");
            secondTutorialPartShown = true;
        }
    } else {
        tutorialTapZoomInEndTime = 0;
    }
}

// Stops time until the player confirms; the button sets the scale back to 1 before it closes the
// popup.
void RepairCarOverviewState::ShowTutorialPopup(const char* key, const char* defaultText) {
    TimeScaleHelper::SetTimeScale(0);
    GenericPopup popup;
    popup.messageKey = key;
    popup.messageDefault = defaultText;
    popup.messageMode = GenericPopup::Mode::UNTOUCHED;
    popup.right = {"ok", "好的", [] {
                       TimeScaleHelper::SetTimeScale(1);
                       machine()->PopState();
                   }};
    GenericPopupState::Show(std::move(popup));
}

eng::vec4 RepairCarOverviewState::ConditionTintFor(int health) {
    eng::vec4 c = AnalysisResultsStateConnector::PercentageColor(health);
    // Sound parts are many: a lighter touch, so that the worn and broken ones stand out.
    c.a = health > GameConfig::PART_NEEDS_FIXING_THRESHOLD ? 0.45f : 0.8f;
    return c;
}

eng::vec4 RepairCarOverviewState::PointingColorAt(float now) {
    auto* colors = Manager::Get<Common::Managers::ColorManager>();
    eng::vec4 c = colors != nullptr
                      ? colors->GetColorForCategory(Common::Managers::ColorManager::ColorCategory::MAIN_COLOR)
                      : eng::vec4(0.458f, 0.812f, 0.855f, 1);
    constexpr float PULSES_PER_SECOND = 1.25f;
    // The swell runs from 0 to 1 and back in 0.8 seconds, which moves alpha between 0.25 and 1. At
    // 0.2 s the sine is 1 and alpha 1; at 0.6 s it is -1 and alpha 0.25, so the colour never
    // vanishes altogether.
    const float swell = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * PULSES_PER_SECOND * now);
    c.a = 0.25f + 0.75f * swell;
    return c;
}

void RepairCarOverviewState::SetConditionTintShown(bool shown) {
    conditionTintShown = shown;
    // The saved value says hidden rather than shown, so a player without one gets the colours. It
    // is written even when there is no button to relabel; the parts follow at the next
    // UpdateLooks.
    eng::Prefs::Instance().SetInt(TINT_HIDDEN_KEY, shown ? 0 : 1);
    auto* c = connector();
    auto* button = c != nullptr ? c->tintToggleButton.Get() : nullptr;
    if (button == nullptr) return;
    if (auto* label = button->GetComponentInChildren<TranslateText>(true)) {
        label->translationKey = shown ? "gameplay.tint.hide" : "gameplay.tint.show";
        label->defaultText = shown ? "隐藏颜色" : "显示颜色";
        label->ForceRefresh();
    }
}

eng::vec4 RepairCarOverviewState::LookOf(const Part& part) const {
    auto* go = part.gameobject.Get();
    auto* renderer = go != nullptr ? go->GetComponent<eng::MeshRenderer>() : nullptr;
    // A faded part shows no look: it waits for the view to clear.
    return occluders.IsFaded(renderer) ? eng::vec4(0) : partLooks.ColorOf(renderer);
}

// Works in real time, so pulses and fades do not depend on the time scale. Occluders go before
// looks because UpdateLooks passes over parts that are faded.
void RepairCarOverviewState::UpdateView() {
    const float now = eng::Time::realtimeSinceStartup();
    const float dt = lastViewUpdateTime < 0 ? 0 : now - lastViewUpdateTime;
    lastViewUpdateTime = now;
    // A negative timer means the warning has run out, and the part it named stops pulsing with it.
    if (auto* c = connector(); c != nullptr && c->warningTimer < 0) warningPart = nullptr;
    UpdateOccluders(dt);
    UpdateLooks(now);
    UpdateTutorialLine();
}

// Works by mark and sweep: each part that should have a look this frame is shown it and noted in
// kept, then every worn look not noted is cleared. Pointing wins over the condition colour, and
// that colour needs both the toggle and a revealed health.
void RepairCarOverviewState::UpdateLooks(float now) {
    CarForAssembling* forCar = car();
    if (forCar == nullptr) return;
    const std::vector<Part*> pointed = WorkshopGuide(*this).PointedParts();
    std::vector<eng::MeshRenderer*> kept;
    for (Part* part : forCar->PartsList) {
        auto* go = part->gameobject.Get();
        auto* renderer = go != nullptr ? go->GetComponent<eng::MeshRenderer>() : nullptr;
        if (renderer == nullptr || !go->activeInHierarchy()) continue;
        // The selection wears its highlight, and a faded part waits until it is clear again.
        if (previousShaders.count(part) != 0 || occluders.IsFaded(renderer)) {
            // A look put on earlier is noted here too, or the sweep below would strip it while the
            // part is highlighted or faded.
            if (partLooks.Wears(renderer)) kept.push_back(renderer);
            continue;
        }
        std::optional<eng::vec4> look;
        if (std::find(pointed.begin(), pointed.end(), part) != pointed.end())
            look = PointingColorAt(now);
        else if (conditionTintShown && HealthRevealed(*part))
            look = ConditionTintFor(part->Health);
        // Not noting the part is what removes its old look, for instance after the colours were
        // switched off or the warning ended.
        if (!look) continue;
        partLooks.Show(*renderer, *look);
        kept.push_back(renderer);
    }
    for (eng::MeshRenderer* renderer : partLooks.Worn())
        if (std::find(kept.begin(), kept.end(), renderer) == kept.end()) partLooks.Clear(renderer);
}

// Decides what the camera must see, spreads sample points over it, collects the renderers that may
// stand in the way and leaves the fading to occluders. Without a camera, car or garage it does
// nothing.
void RepairCarOverviewState::UpdateOccluders(float dt) {
    GarageCamera* camera = garageCamera();
    eng::Camera* lens = camera != nullptr ? camera->cam.Get() : nullptr;
    CarForAssembling* forCar = car();
    GarageConfig* g = garage();
    if (lens == nullptr || forCar == nullptr || g == nullptr) return;
    // In focus: the selected part, else the area shown, else the whole car.
    eng::GameObject* focus = currentSelection != nullptr ? currentSelection->gameobject.Get() : nullptr;
    eng::MeshRenderer* focusRenderer = focus != nullptr ? focus->GetComponent<eng::MeshRenderer>() : nullptr;
    eng::Bounds box;
    if (focusRenderer != nullptr) {
        box = focusRenderer->bounds();
    } else {
        focus = nullptr;
        if (partGroupView)
            for (auto& area : forCar->carPartTypes)
                if (area.partType == currentPartType) focus = area.parent.Get();
        if (focus == nullptr) focus = forCar->gameObject();
        // These bounds get the object's position added to their centre, unlike the renderer's
        // bounds above, which are used as they come.
        box = RenderersBounds::MaximumBounds(*focus);
        box.center += focus->transform()->position();
    }
    // Points over the focus as the camera sees it (70 % of its breadth and height), close enough that
    // a post narrower than a wheel cannot stand between two of them unseen.
    const eng::Transform* eye = lens->transform();
    // Half the box's breadth along the camera's right axis, however the box is turned. With
    // extents (2, 0.5, 1) and a right axis of (0.6, 0, 0.8) it is 1.2 + 0.8 = 2.
    const float across = glm::dot(glm::abs(eye->right()), box.extents);
    const float upward = glm::dot(glm::abs(eye->up()), box.extents);
    constexpr int COLUMNS = 9, ROWS = 5;
    // A part is looked at over its middle half: the panels around a door's edges overlap it a little
    // from most angles, which is no reason to fade the body.
    const float span = focusRenderer != nullptr ? 1.0f : 1.4f;
    std::vector<eng::vec3> points;
    for (int i = 0; i < COLUMNS; ++i)
        for (int j = 0; j < ROWS; ++j) {
            // With a span of 1.4 this runs from -0.7 to 0.7 in nine steps, so the outermost points
            // stay inside the box's edge; for a part it runs from -0.5 to 0.5.
            const float u = span * (static_cast<float>(i) / (COLUMNS - 1) - 0.5f);
            const float v = span * (static_cast<float>(j) / (ROWS - 1) - 0.5f);
            eng::vec3 p = box.center + eye->right() * (u * across) + eye->up() * (v * upward);
            // A part in focus is looked at where the camera sees its surface: what lies behind that
            // (the body a door sits on) is not in front of it.
            if (focusRenderer != nullptr) {
                // The ray goes twice as far as the point, so it also meets surface behind the
                // box's middle plane. The hit is a fraction of that ray: for a point 4 units away,
                // a hit of 0.45 of 8 puts the sample at 3.6.
                const eng::vec3 far = eye->position() + (p - eye->position()) * 2.0f;
                const auto hit = OccluderFader::FirstHit(*focusRenderer, eye->position(), far);
                // A ray that passes beside the part gives no sample, so an opening or a rounded
                // outline does not make things behind it count.
                if (!hit) continue;
                p = eye->position() + (far - eye->position()) * *hit;
            } else {
                // Kept inside the car's or area's box: a plane through a long car seen from above
                // reaches under the floor.
                p = glm::clamp(p, box.min(), box.max());
            }
            points.push_back(p);
        }
    // What may stand in the way: the garage, and the car's other parts while one part is in focus
    // (the body or a wheel in front of it). Never the focus itself nor the lift the car stands on,
    // which hides on its own while the camera is under it.
    eng::Transform* garageRoot = g->gameObject()->transform();
    eng::Transform* carRoot = forCar->transform();
    eng::Transform* focusRoot = focus->transform();
    // The second test matters when the selected part has no renderer and the whole car became the
    // focus instead; the car's own parts must not fade then.
    const bool partInFocus = currentSelection != nullptr && focus != forCar->gameObject();
    const eng::MeshRenderer* platform = forCar->GetComponentInParent<eng::MeshRenderer>();
    // A part pointed at stays in sight: the warning's part to take off first stands in front on purpose.
    std::vector<const eng::GameObject*> pointed;
    for (Part* part : WorkshopGuide(*this).PointedParts()) pointed.push_back(part->gameobject.Get());
    std::vector<eng::MeshRenderer*> candidates;
    for (eng::MeshRenderer* renderer : eng::MeshRenderer::All()) {
        if (renderer == platform || !renderer->isShown()) continue;
        eng::Transform* t = renderer->transform();
        // Being on the car is settled first, so a car placed under the garage's root is still
        // treated as car and not as garage.
        const bool onCar = t == carRoot || t->IsChildOf(carRoot);
        if (!onCar && !t->IsChildOf(garageRoot)) continue;
        if (onCar && !partInFocus) continue;
        // For a part just its own renderer is left out, and anything attached below it may still
        // fade; for an area or the car everything below is left out.
        if (partInFocus ? t == focusRoot : (t == focusRoot || t->IsChildOf(focusRoot))) continue;
        if (std::find(pointed.begin(), pointed.end(), renderer->gameObject()) != pointed.end()) continue;
        candidates.push_back(renderer);
    }
    // A post narrower than the car may stand before only a few of the car's points; a panel has to
    // cover a good share of a part in focus, not just the edge its neighbour overlaps.
    occluders.Update(eye->position(), points, candidates, dt, focusRenderer != nullptr ? 0.2f : 0.0f);
}
