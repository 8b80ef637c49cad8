/*
 * Polls the preferences store each frame and turns a new fault, or a recovery from failed saving,
 * into a short notice. Update compares the store's fault count and state with the last ones it
 * acted on, NoticeFor picks the text, and Show builds the plate on first use and refills it
 * afterwards. Hiding only deactivates the plate, so it can be used again for the next notice.
 */
#include "game/screens/kit/StoreNotice.h"

#include <utility>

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

const StoreNotice::Notice* StoreNotice::NoticeFor(eng::PrefsState state) {
    // Static, so the pointer handed out stays valid after the call.
    static const std::pair<eng::PrefsState, Notice> notices[] = {
        {eng::PrefsState::ReadOnly,
         {"store.notice.readonly", "存档只能读取，不能写入：本次游戏的进度不会保存"}},
        {eng::PrefsState::NotSaving,
         {"store.notice.notsaving", "存储空间不足：进度暂存在内存中，空间恢复后自动保存"}},
        {eng::PrefsState::Unavailable, {"store.notice.unavailable", "无法打开存档：本次游戏的进度不会保存"}},
        {eng::PrefsState::Saving, {"store.notice.saved", "进度已重新保存"}},
    };
    for (const auto& [s, notice] : notices)
        if (s == state) return &notice;
    return nullptr;
}

void StoreNotice::Update() {
    const eng::Prefs& store = eng::Prefs::Instance();
    const double now = eng::Time::realtimeSinceStartupAsDouble();
    // Expiry comes before the test for news, so a notice also goes away on frames that have
    // nothing to tell.
    if (!shown.empty() && now >= hideAt) Hide();
    const eng::PrefsState state = store.state();
    // The count is compared, not the state, so a further fault counts as news even if the state is
    // the one told last.
    const bool newFault = store.faultCount() != toldFaults;
    // toldState starts as Saving, so a store that works from the beginning produces no "saved"
    // notice.
    const bool savedAgain = state == eng::PrefsState::Saving && toldState == eng::PrefsState::NotSaving;
    if (!newFault && !savedAgain) return;
    // Shown over the game's own canvas: wait for it, so that it is not taken for the main one.
    try {
        Common::Managers::Manager::Get<Common::Managers::CanvasManager>()->canvas();
    } catch (const Common::Managers::UndefinedManagerException&) {
        // Nothing has been marked as told yet, so the same news is tried again on the next frame.
        return;
    }
    toldFaults = store.faultCount();
    toldState = state;
    if (const Notice* notice = NoticeFor(state)) Show(*notice);
}

void StoreNotice::Show(const Notice& notice) {
    if (!canvas) {
        eng::GameObject* made = eng::ui::CreateCanvas("StoreNoticeCanvas");
        // Above every screen, below an advert's own canvas.
        made->GetComponent<eng::Canvas>()->sortingOrder = 900;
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
        text->translationKey = notice.key;
        text->defaultText = notice.defaultText;
        text->ForceRefresh();
    }
    shown = notice.key;
    // Counted afresh for each notice: one that replaces another still gets its full 6 s.
    hideAt = eng::Time::realtimeSinceStartupAsDouble() + SHOWN_SECONDS;
}

void StoreNotice::Hide() {
    if (auto* go = canvas.Get()) go->SetActive(false);
    // The empty key stands for "nothing on screen" and keeps Update from hiding again on each
    // later frame.
    shown.clear();
}
