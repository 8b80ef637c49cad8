/*
 * Keeps one background, overlay and top bar for all screens and separates asking from applying.
 * The setters just record values and mark them dirty, so several calls by a starting screen end in
 * one Refresh at the next GUI pass. Coins and timer skip that step and go straight to the top
 * bar's controller, creating the bar if needed.
 */
#include "game/screens/kit/CommonUIManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/core/CanvasManager.h"
#include "game/core/FindManager.h"
#include "game/economy/GlobalData.h"

namespace Common::Managers {

void CommonUIManager::Init() {
    objectsDirty = true;
    Gameplay::GlobalData::SetCoinsChangedListener([] {
        // Looks the manager up at each change instead of capturing this, so the listener holds no
        // pointer that could go stale.
        if (auto* ui = FindManager<CommonUIManager>()) ui->RefreshTopBarCoins(false);
    });
}

void CommonUIManager::SetTopBarMode(TopBarController::TopBarMode m) {
    mode = m;
    objectsDirty = true;
}

void CommonUIManager::SetTopBarBackTransition(TopBarController::OnReturnTransition callback) {
    onReturn = std::move(callback);
    objectsDirty = true;
}

void CommonUIManager::SetBackground(bool backgroundVisible, bool backgroundOverlayVisible) {
    showBackground = backgroundVisible;
    showOverlay = backgroundOverlayVisible;
    objectsDirty = true;
}

void CommonUIManager::RefreshTopBarCoins(bool immediate) {
    if (auto* c = topBarController()) c->RefreshCoins(immediate);
}

void CommonUIManager::SetTopBarTimer(float seconds) {
    if (auto* c = topBarController()) c->SetTime(seconds);
}

eng::GameObject* CommonUIManager::Make(const char* name, eng::Handle<eng::GameObject>& slot) {
    // Reuses the object while its handle still resolves and makes a new one otherwise. A missing
    // template is logged and gives null, which callers must check.
    if (auto* live = slot.Get()) return live;
    auto tmpl = eng::Resources::Load<eng::Template>(std::string("UI/") + name);
    if (!tmpl) {
        eng::Log::Error(std::string("Missing UI template UI/") + name);
        return nullptr;
    }
    eng::GameObject* made = tmpl->Instantiate(Manager::Get<CanvasManager>()->canvas()->transform());
    slot = made;
    return made;
}

eng::GameObject* CommonUIManager::background() {
    return Make("Background", instantiatedBackground);
}
eng::GameObject* CommonUIManager::backgroundOverlay() {
    return Make("BackgroundOverlay", instantiatedBackgroundOverlay);
}

eng::GameObject* CommonUIManager::topBar() {
    // Read before Make fills the slot; afterwards a new bar could not be told from an old one, and
    // the controller would not be looked up.
    bool fresh = !instantiatedTopBar;
    eng::GameObject* bar = Make("TopBar", instantiatedTopBar);
    if (fresh && bar != nullptr) {
        controller = bar->GetComponentInChildren<TopBarController>(true);
        if (auto* c = controller.Get()) c->RefreshCoins(true);
    }
    return bar;
}

TopBarController* CommonUIManager::topBarController() {
    // Called for its side effect: it makes the bar and sets the controller handle if there is none
    // yet.
    topBar();
    return controller.Get();
}

void CommonUIManager::OnGUI() {
    if (!objectsDirty) return;
    // Cleared before Refresh, so a setter called during it marks the next pass instead of being
    // lost.
    objectsDirty = false;
    Refresh();
}

void CommonUIManager::Refresh() {
    if (auto* bg = background()) {
        bg->SetActive(showBackground);
        if (showBackground) bg->transform()->SetAsFirstSibling();
    }
    // Moved first after the background, so the overlay lies beneath it when both are shown.
    if (auto* overlay = backgroundOverlay()) {
        overlay->SetActive(showOverlay);
        if (showOverlay) overlay->transform()->SetAsFirstSibling();
    }
    if (auto* bar = topBar()) {
        bool shown = mode != TopBarController::TopBarMode::Hidden;
        bar->SetActive(shown);
        if (shown) {
            // Moved last among its siblings on each refresh, so the bar lies above screens added
            // since.
            bar->transform()->SetAsLastSibling();
            // Buttons are updated just while the bar is shown; a hidden bar gets its mode and
            // callback at the refresh that shows it.
            if (auto* c = controller.Get()) c->RefreshButtons(mode, onReturn);
        }
    }
}

}  // namespace Common::Managers
