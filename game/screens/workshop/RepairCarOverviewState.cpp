#include "game/screens/workshop/RepairCarOverviewState.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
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
#include "game/screens/workshop/WorkshopUi.h"
#include "game/utils/TimeScaleHelper.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/RepairCarScene.h"
#include "game/workshop/camera/DeactivatePlatformWhenUnderGround.h"
#include "game/workshop/camera/GarageCamera.h"
#include "game/workshop/camera/PlayerInput.h"
#include "game/workshop/camera/PlayerInputInfo.h"

using namespace Gameplay;
using Common::Localization::StringTransformations;
using Common::Localization::TranslateText;
using Common::Localization::TranslationDefaults;
using Common::Managers::StateMachineManager;

namespace {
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

void RepairCarOverviewState::CloseScreensAbove(StateMachineManager& machine) {
    if (machine.IsCurrentStateA<RepairCarOverviewState>()) return;
    const auto& stack = machine.stack();
    const bool inJob = std::any_of(stack.begin(), stack.end(), [](const State* s) {
        return dynamic_cast<const RepairCarOverviewState*>(s) != nullptr;
    });
    if (inJob) machine.PopStatesUntil<RepairCarOverviewState>();
}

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

bool RepairCarOverviewState::HealthRevealed(const Part& part) const {
    const Job* j = job();
    return part.HealthKnown || (j != nullptr && j->analysisDone);
}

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
    if (auto* warning = c->warningText.Get()) warning->gameObject()->SetActive(false);
    bool shown = shownTutorialPopup();
    tutorialShown = firstTutorialPartShown = secondTutorialPartShown = thirdTutorialPartShown = shown;
    tutorialTapZoomInEndTime = 0;
    PlayerInputInfo::inputArea = DragArea::Of(c->dragButton.Get());
    partGroupView = false;
    currentSelection = nullptr;
    highlightParts.clear();
    previousShaders.clear();
    currentPartType = Part::PartType::None;

    repairCarScene = std::make_shared<RepairCarScene>();
    GlobalData::repairCarScene = repairCarScene;
    repairCarScene->Init();
    CreateCamera();
    UpdatePart();
    repairCarScene->EnableAll(true);
}

void RepairCarOverviewState::CreateCamera() {
    auto* config = GameConfig::instance.Get();
    if (config == nullptr || !config->cameraTemplate)
        throw std::runtime_error("RepairCarOverviewState: the game has no workshop camera template");
    CarForAssembling* forCar = car();
    eng::GameObject* copy = config->cameraTemplate->Instantiate();
    repairCarScene->cameraObject = copy;
    repairCarScene->garageCamera = std::make_unique<GarageCamera>(
        garage()->cameraConfig, forCar->gameObject(), copy, DragArea::Of(connector()->dragButton.Get()));
    auto* input = copy->AddComponent<PlayerInput>();
    // The overview outlives the job's camera, so the camera's taps may call back into it.
    input->Init([this](Part* part) { OnPartClicked(part); }, copy->GetComponentInChildren<eng::Camera>(true),
                forCar);
    auto* platform = copy->AddComponent<DeactivatePlatformWhenUnderGround>();
    if (auto* lift = forCar->GetComponentInParent<eng::MeshRenderer>()) platform->Init(lift->gameObject());
}

void RepairCarOverviewState::UpdateState() {
    GameplayState::UpdateState();
    if (auto* camera = garageCamera()) camera->Update();
    for (std::size_t i = highlightParts.size(); i-- > 0;)
        if (highlightParts[i] != currentSelection) DisablePartHighlight(highlightParts[i]);
    if (!tutorialShown) TutorialStep();
}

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
    for (std::size_t i = highlightParts.size(); i-- > 0;) DisablePartHighlight(highlightParts[i]);
    GameplayState::FinishState();
}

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

void RepairCarOverviewState::Select(Part* part) {
    currentSelection = part;
    if (part != nullptr) EnablePartHighlight(part);
}

void RepairCarOverviewState::UpdatePart() {
    EnablePartButtons();
    UpdatePartPanel();
    UpdateTutorialLine();
}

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
        if (auto* text = c->partState.Get()) text->SetText(PartPanelText(*currentSelection));
}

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

void RepairCarOverviewState::UpdateTutorialLine() {
    auto* text = connector()->tutorialText.Get();
    if (text == nullptr) return;
    if (currentSelection != nullptr)
        text->SetText("");
    else if (ShownAreaHasNoVisiblePart())
        text->SetText(WorkshopUi::WorkshopText(TranslationDefaults::TUTORIAL_AREA_EMPTY.key,
                                               TranslationDefaults::TUTORIAL_AREA_EMPTY.defaultText));
    else if (partGroupView)
        text->SetText(WorkshopUi::WorkshopText("tutorial.tap.part", "点击零件进行分析"));
    else
        text->SetText(WorkshopUi::WorkshopText("tutorial.tap.area", "点击区域进行分析"));
}

bool RepairCarOverviewState::TryToWorkOnPart() {
    Part* part = currentSelection;
    if (part == nullptr || car() == nullptr) return false;
    if (part->partType == Part::PartType::Body) return true;
    Part* dependent = nullptr;
    if (car()->CanUnmountPart(*part, &dependent)) return true;
    std::string name = dependent != nullptr
                           ? StringTransformations::ToLower(WorkshopUi::PartDisplayName(dependent->Name))
                           : "";
    std::string text =
        WorkshopUi::FillPlaceholder(WorkshopUi::WorkshopText("unmount.need", "先卸载 {0}!"), 0, name);
    connector()->ShowWarning(StringTransformations::FirstLetterUpper(text));
    return false;
}

void RepairCarOverviewState::OnAnalizeElement() {
    if (!TryToWorkOnPart()) return;
    currentSelection->HealthKnown = true;
    UpdatePart();
}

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
    parameter->part = currentSelection;
    machine()->PushState<FixPartMinigameState>(parameter);
}

void RepairCarOverviewState::OnReplaceElement() {
    if (!TryToWorkOnPart()) return;
    auto parameter = std::make_shared<ReplacePartStateStartParameter>();
    parameter->part = currentSelection;
    machine()->PushState<ReplacePartState>(parameter);
}

void RepairCarOverviewState::OnAnalizeCar() {
    const Job* j = job();
    if (j != nullptr && j->analysisDone) {
        machine()->PushState<AnalysisResultsState>();
        return;
    }
    machine()->PushState<TestDrivePopupState>();
}

void RepairCarOverviewState::OnJobDetails() {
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

void RepairCarOverviewState::OnBack() {
    CarForAssembling* forCar = car();
    if (forCar == nullptr) return;
    if (partGroupView) {
        LeaveAreaView();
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

void RepairCarOverviewState::MountLastAndSelect() {
    Part* part = car()->MountLastUnmountedPart();
    currentSelection = part;
    EnablePartHighlight(part);
}

void RepairCarOverviewState::LeaveAreaView() {
    if (!car()->unmountedPartsStack.empty()) {
        MountLastAndSelect();
    } else {
        if (auto* camera = garageCamera()) {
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

void RepairCarOverviewState::CheckSuccess() {
    CarForAssembling* forCar = car();
    if (forCar == nullptr) return;
    for (auto& group : forCar->PartGroups)
        for (auto& part : group->Parts)
            if (!Sound(*part)) return;
    auto parameter = std::make_shared<SuccessStateStartParameter>();
    parameter->goToTutorialSuccess = !thirdTutorialPartShown;
    CloseScreensAbove(*machine());
    machine()->SetState<SuccessState>(parameter);
}

void RepairCarOverviewState::EnablePartHighlight(Part* part) {
    if (part == nullptr || previousShaders.count(part) != 0) return;
    auto* go = part->gameobject.Get();
    auto* renderer = go != nullptr ? go->GetComponent<eng::MeshRenderer>() : nullptr;
    if (renderer == nullptr) return;
    eng::Shader* highlight = eng::Shader::Find(HIGHLIGHT_SHADER);
    std::vector<eng::Shader*> shaders;
    // The part's own material instances: the highlight must not spread to parts sharing a material.
    for (auto& material : renderer->materials()) {
        shaders.push_back(material->shader());
        if (highlight != nullptr) material->SetShader(highlight);
        material->SetColor("_HighlightColor", highlightColor);
    }
    previousShaders[part] = std::move(shaders);
    highlightParts.push_back(part);
}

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

void RepairCarOverviewState::TutorialStep() {
    if (!firstTutorialPartShown) {
        ShowTutorialPopup("tutorial.popup.first", "客户说左后轮需要维修。找到它并点击它开始修复");
        firstTutorialPartShown = true;
    } else if (secondTutorialPartShown) {
        SetShownTutorialPopup(true);
        tutorialShown = true;
    } else if (partGroupView && job() != nullptr && currentPartType == job()->partGroupType) {
        float now = eng::Time::time();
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
