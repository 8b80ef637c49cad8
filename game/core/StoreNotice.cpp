/*
 * Tells the player, in a strip at the top of the screen, when the save store fails or starts
 * saving again. Update polls the store, compares its fault count and state with the values last
 * told, and calls Show when there is news. Show builds the canvas once and afterwards only changes
 * its text, while Hide switches it off but keeps it. The key in shown is empty while no notice is
 * up.
 */
#include "game/core/StoreNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"
#include "game/core/CanvasManager.h"
#include "game/core/Manager.h"
#include "game/core/UndefinedManagerException.h"
#include "game/localization/TranslateText.h"

namespace {
const eng::vec4 kPlate{0.10f, 0.11f, 0.14f, 0.92f};
const eng::vec4 kLight{0.97f, 0.95f, 0.91f, 1};
}  // namespace

// A null key means the state has no notice. Update tests for that before it calls Show, which
// relies on a non-null key.
const char* StoreNotice::KeyFor(eng::PrefsState state) {
    switch (state) {
        case eng::PrefsState::ReadOnly:
            return "store.notice.readonly";
        case eng::PrefsState::NotSaving:
            return "store.notice.notsaving";
        case eng::PrefsState::Unavailable:
            return "store.notice.unavailable";
        case eng::PrefsState::Saving:
            return "store.notice.saved";
        default:
            return nullptr;
    }
}

const char* StoreNotice::DefaultTextFor(eng::PrefsState state) {
    switch (state) {
        case eng::PrefsState::ReadOnly:
            return "存档只能读取，不能写入：本次游戏的进度不会保存";
        case eng::PrefsState::NotSaving:
            return "存储空间不足：进度暂存在内存中，空间恢复后自动保存";
        case eng::PrefsState::Unavailable:
            return "无法打开存档：本次游戏的进度不会保存";
        case eng::PrefsState::Saving:
            return "进度已重新保存";
        default:
            return "";
    }
}

void StoreNotice::Update() {
    const eng::Prefs& store = eng::Prefs::Instance();
    const double now = eng::Time::realtimeSinceStartupAsDouble();
    // Expiry comes first, so that news found in the same pass can switch the strip on again.
    if (!shown.empty() && now >= hideAt) Hide();
    const eng::PrefsState state = store.state();
    const bool newFault = store.faultCount() != toldFaults;
    // Recovery is news only if NotSaving was the last state told; going from Unavailable to Saving
    // without a new fault stays silent.
    const bool savedAgain = state == eng::PrefsState::Saving && toldState == eng::PrefsState::NotSaving;
    if (!newFault && !savedAgain) return;
    // Shown over the game's own canvas: wait for it, so that it is not taken for the main one.
    try {
        // Called only for its exception. Returning before toldFaults is set keeps the fault as
        // news, so the next Update tries again.
        Common::Managers::Manager::Get<Common::Managers::CanvasManager>()->canvas();
    } catch (const Common::Managers::UndefinedManagerException&) {
        return;
    }
    toldFaults = store.faultCount();
    toldState = state;
    if (KeyFor(state) != nullptr) Show(state);
}

void StoreNotice::Show(eng::PrefsState state) {
    if (!canvas) {
        eng::GameObject* made = eng::ui::CreateCanvas("StoreNoticeCanvas");
        // Above every screen, below an advert's own canvas.
        made->GetComponent<eng::Canvas>()->sortingOrder = 900;
        // The canvas has to outlive scene loads, since later notices reuse it and its text.
        eng::SceneManager::DontDestroyOnLoad(made);
        Common::Localization::TranslateText* text = nullptr;
        using eng::UiNode;
        UiNode("storeNotice")
            .Anchor({0.5f, 1})
            .Pivot({0.5f, 1})
            .Pos(0, -24)
            .Size(1120, 96)
            .Panel(kPlate)
            .NoRaycast()
            .Child(
                UiNode("storeNoticeText")
                    .Stretch(24, 0, 24, 0)
                    .Label("", 36, kLight)
                    .NoRaycast()
                    .With([](eng::GameObject& go) { go.AddComponent<Common::Localization::TranslateText>(); })
                    .Ref(text))
            .Build(made->transform());
        canvas = made;
        message = text;
    }
    if (auto* go = canvas.Get()) go->SetActive(true);
    if (auto* text = message.Get()) {
        text->translationKey = KeyFor(state);
        text->defaultText = DefaultTextFor(state);
        text->ForceRefresh();
    }
    shown = KeyFor(state);
    // A notice that replaces a visible one gets the full SHOWN_SECONDS again.
    hideAt = eng::Time::realtimeSinceStartupAsDouble() + SHOWN_SECONDS;
}

void StoreNotice::Hide() {
    if (auto* go = canvas.Get()) go->SetActive(false);
    shown.clear();
}
