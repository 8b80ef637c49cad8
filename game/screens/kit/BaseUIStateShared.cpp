/*
 * Does the connector-independent work of the screens, mostly the tool announcements. An update
 * outside a job calls UpdateGarageUpgrades, which finds the next owned tool without a saved flag,
 * sets the flag and asks for a popup; the popup is pushed at once or by a coroutine that waits for
 * a free moment. The flags live in Prefs, so an announcement is not repeated in a later session.
 * The ad questions go to the loaded model, and the job clock is worked out from
 * GlobalData::currentJob.
 */
#include "game/screens/kit/BaseUIStateShared.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/ads/AdsContext.h"
#include "game/core/FindManager.h"
#include "game/core/OptionalManager.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/Tool.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/NameTranslations.h"
#include "game/localization/TranslateText.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/GlobalBannerModule.h"
#include "game/model/modules/SimpleAdRequirementsModule.h"
#include "game/screens/endjob/FailureState.h"
#include "game/screens/kit/ToolAnnouncementGate.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/telemetry/StatsManager.h"
#include "game/ui/widgets/WidgetSounds.h"

using Common::Localization::TranslateText;
using Common::Managers::FindManager;
using Common::Managers::ModelManager;
using Common::Managers::OptionalManager;
using Common::Managers::StateMachineManager;

namespace {

// The game's model once its settings are loaded; the ad rules answer no before that.
ModelManager* LoadedModel() {
    auto* model = OptionalManager<ModelManager>();
    return model != nullptr && model->settings() ? model : nullptr;
}

// Searches the whole stack, since a popup may lie beneath another screen.
bool PopupOnStack(const StateMachineManager* machine) {
    for (State* s : machine->stack())
        if (dynamic_cast<GenericPopupState*>(s) != nullptr) return true;
    return false;
}

// The message names the tool: "{0}" is its translated name.
void PushToolPopupNow(StateMachineManager* machine, const std::string& toolName) {
    auto parameter = std::make_shared<GenericPopupStateStartParameter>();
    // Translated once here and captured by value, so the visitor can run after this function has
    // returned.
    std::string name = NameTranslations::GetCustomNameFromTranslations(toolName);
    parameter->configureMessage = [name](TranslateText* message) {
        message->translationKey = "tool.appear.named";
        message->defaultText = "新工具「{0}」出现在你的车库里";
        message->transformation = TranslateText::TransformationMode::UNTOUCHED;
        message->ClearVisitors();
        message->AddVisitor([name](const std::string& t) {
            std::string out = t;
            // The search resumes after the inserted name, so a name that itself contains "{0}"
            // cannot loop forever. With "New {0}!" and "Jack", the match at 4 gives "New Jack!"
            // and the next search starts at 8.
            for (std::size_t at = out.find("{0}"); at != std::string::npos;
                 at = out.find("{0}", at + name.size()))
                out.replace(at, 3, name);
            return out;
        });
    };
    parameter->configureLeftButton = [](eng::Button* button, TranslateText*) {
        // The popup has a single choice, so the left button is hidden and the right one closes it.
        button->gameObject()->SetActive(false);
    };
    parameter->configureRightButton = [machine](eng::Button* button, TranslateText* text) {
        button->onClick.Add([machine] { machine->PopState(); });
        text->translationKey = "ok";
        text->defaultText = "好";
        text->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
    };
    machine->PushState<GenericPopupState>(parameter);
}

bool MayAnnounceNow(const StateMachineManager* machine) {
    return machine->pendingTransitions() == 0 && !PopupOnStack(machine) &&
           ToolAnnouncementGate::IsOpen(*machine);
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle once it suspends.
eng::Task AnnounceWhenNoPopupIsOpen(StateMachineManager* machine, std::string toolName) {
    co_await eng::WaitUntil([machine] { return MayAnnounceNow(machine); });
    PushToolPopupNow(machine, toolName);
}

}  // namespace

void BaseUIStateShared::PlayGUISound(int gameSound) {
    // The number is cast without a range check, so callers must pass a value of GameSound.
    GameUI::WidgetSounds::Play(static_cast<Gameplay::Audio::GameSound>(gameSound));
}

void BaseUIStateShared::UpdateGarageUpgrades() {
    auto* upgrades = Gameplay::GameConfig::upgradesConfig.Get();
    if (upgrades == nullptr) return;
    auto& prefs = eng::Prefs::Instance();
    std::vector<std::string> tools;
    for (auto& tool : upgrades->toolsDetails)
        if (auto* t = tool.Get()) tools.push_back(t->toolName);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        // The key holds the tool's position among the live entries, not its name: the third is
        // "tool.spawned.2". Inserting or reordering tools would tie saved flags to different
        // tools.
        std::string key = "tool.spawned." + std::to_string(i);
        if (prefs.GetInt(key, 0) == 1) continue;
        // Stops instead of skipping ahead, which keeps the announcements in list order: if the
        // second tool is not owned, an owned third one waits.
        if (Gameplay::GlobalData::PartCount(tools[i]) < 1) return;
        // Set before the popup is asked for, because this runs again on the next update and would
        // otherwise announce the same tool again.
        prefs.SetInt(key, 1);
        ShowUpgradeAppearedPopup(tools[i]);
        if (auto* garage = eng::FindObjectOfType<Gameplay::GarageConfig>()) garage->UpdateGarageUpgrades();
        // One tool per call; the next owned one is found by a later call.
        return;
    }
}

// A tool announced while a popup is open (two deliveries arrived together) waits for it to close:
// the popup screen exists once, and a second push of it would leave the first without its UI. When it
// closes, the screen below must still be one that may show the announcement.
void BaseUIStateShared::ShowUpgradeAppearedPopup(const std::string& toolName) {
    auto* machine = FindManager<StateMachineManager>();
    if (machine == nullptr) return;
    if (!PopupOnStack(machine) && ToolAnnouncementGate::IsOpen(*machine)) {
        PushToolPopupNow(machine, toolName);
        return;
    }
    machine->StartCoroutine(AnnounceWhenNoPopupIsOpen(machine, toolName));
}

void BaseUIStateShared::AskGlobalBanner() {
    if (auto* model = LoadedModel()) (void)model->globalBanner->HasToShowGlobalBanner();
}

bool BaseUIStateShared::HasToShowAdForContext(const std::string& contextId) {
    auto* model = LoadedModel();
    return model != nullptr && model->simpleAdRequirements->HasToShowAdForContext(contextId);
}

std::string BaseUIStateShared::AdContextId(const State* state) {
    return Common::Managers::AdsContext::StateToStringId(state);
}

void BaseUIStateShared::ReportAdShown() {
    if (auto* stats = OptionalManager<Common::Managers::StatsManager>()) stats->AdShown();
}

void BaseUIStateShared::SettleDeliveries() {
    Gameplay::DeliveryData::Update();
}

std::optional<float> BaseUIStateShared::JobTimeLeft() {
    auto& job = Gameplay::GlobalData::currentJob;
    // A job always has time; none means no job runs (a screen opened on its own by a tool or test).
    if (!job || job->timeLimitInSeconds <= 0) return std::nullopt;
    // Counts from the job's start: with a limit of 300 s, a start at 40 and a time of 100, 240 s
    // are left. The result goes below zero once time is up, which is what GameplayState tests for.
    return job->timeLimitInSeconds - (eng::Time::time() - job->jobsStartTime);
}

void BaseUIStateShared::FailJob() {
    if (auto* machine = FindManager<StateMachineManager>()) {
        // SetState replaces the current screen, so the screens over the repair overview are closed
        // first; otherwise they would not all give way to the failure screen.
        RepairCarOverviewState::CloseScreensAbove(*machine);
        machine->SetState<FailureState>();
    }
}
