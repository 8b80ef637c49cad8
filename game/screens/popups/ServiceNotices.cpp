#include "game/screens/popups/ServiceNotices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Manager.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/screens/popups/GenericPopupState.h"

namespace Common::GameUI {

using Localization::TranslateText;
using Managers::Manager;
using Managers::StateMachineManager;

namespace {
// The first scene of the game, the one a fresh start of the application loads.
constexpr const char* FIRST_SCENE = "Initial";

void PopPopup() {
    Manager::Get<StateMachineManager>()->PopState();
}

// Red, with light text: the look of a choice that cannot be undone. The button's face is multiplied
// by its colour, so the tint turns the popup's light face red.
void DangerLook(eng::Button* button) {
    if (auto* image = button->GetComponent<eng::Image>()) image->color = {1.0f, 0.24f, 0.22f, 1};
    if (auto* text = button->GetComponentInChildren<eng::Text>(true)) text->color = {0.98f, 0.98f, 0.96f, 1};
}
}  // namespace

void ShowLeaderboardsUnavailable() {
    GenericPopup popup;
    popup.messageKey = "leaderboards.unavailable";
    popup.messageDefault = "排行榜暂不可用";
    popup.messageMode = GenericPopup::Mode::UNTOUCHED;
    popup.right = {"ok", "好", PopPopup};
    GenericPopupState::Show(std::move(popup));
}

void ShowClearDataConfirmation() {
    auto parameter = std::make_shared<GenericPopupStateStartParameter>();
    parameter->configureMessage = [](TranslateText* message) {
        message->translationKey = "settings.clear.confirm";
        message->defaultText = "清除全部数据？金币、零件、工具和进度都会删除，无法恢复。";
        message->transformation = TranslateText::TransformationMode::UNTOUCHED;
    };
    parameter->configureLeftButton = [](eng::Button* button, TranslateText* text) {
        button->onClick.Add(PopPopup);
        text->translationKey = "cancel";
        text->defaultText = "取消";
        text->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
    };
    parameter->configureRightButton = [](eng::Button* button, TranslateText* text) {
        button->onClick.Add([] { ClearDataAndStartAfresh(); });
        text->translationKey = "settings.clear.do";
        text->defaultText = "清除";
        text->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
        DangerLook(button);
    };
    Manager::Get<StateMachineManager>()->PushState<GenericPopupState>(parameter);
}

void ClearDataAndStartAfresh() {
    auto& runtime = eng::Runtime::Current();
    runtime.RequestFreshStart([] {
        // Everything is destroyed by now, so nothing writes its state back into the wiped store.
        auto& prefs = eng::Prefs::Instance();
        prefs.DeleteAll();
        prefs.Save();
        Gameplay::GlobalData::currentJob.reset();
        Gameplay::GlobalData::generatedJobs.clear();
        Gameplay::GlobalData::repairCarScene.reset();
        eng::Log::Info("The saved game was cleared; the game starts afresh");
        eng::SceneManager::LoadScene(FIRST_SCENE);
    });
}

}  // namespace Common::GameUI
