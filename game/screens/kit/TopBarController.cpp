/*
 * Wires the bar's buttons, shows the parts a screen asks for, and feeds the coin counter and the
 * timer. A screen hands RefreshButtons a mode and a return callback; the back button later runs
 * that callback, or pops the current screen when it is empty. SetTime decides whether the time is
 * urgent, and Update turns that flag into a pulse every frame.
 */
#include "game/screens/kit/TopBarController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/FindManager.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/utils/LocalTime.h"

using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {
bool WatchAdsPopupIsCurrent() {
    auto* machine = Common::Managers::FindManager<StateMachineManager>();
    return machine != nullptr && machine->IsCurrentStateA<WatchXAdsPopUpState>();
}
}  // namespace

// Reached both from RefreshButtons and as the behaviour's own start. The flag keeps the handlers
// from being added twice, which would make one tap on the back button return twice.
void TopBarController::Start() {
    if (listening) return;
    listening = true;
    if (auto* b = backButton.Get()) b->onClick.Add([this] { OnReturn(); });
    if (auto* b = addCoinsButton.Get()) b->onClick.Add([this] { OnAddCoins(); });
}

void TopBarController::RefreshButtons(TopBarMode mode, OnReturnTransition callback) {
    Start();  // the bar may be refreshed in the frame it was made, before its own start
    onReturnTransition = std::move(callback);
    // OnAddCoins disables this button when it opens the popup. The next refresh enables it again,
    // unless the popup is still the current screen.
    if (!WatchAdsPopupIsCurrent())
        if (auto* b = addCoinsButton.Get()) b->SetInteractable(true);
    bool back = false, coins = false, time = false;
    switch (mode) {
        case TopBarMode::Back:
            back = true;
            break;
        case TopBarMode::BackAndCoins:
            back = coins = true;
            break;
        case TopBarMode::BackAndTimer:
            back = time = true;
            break;
        case TopBarMode::All:
            back = coins = time = true;
            break;
        case TopBarMode::Coins:
            coins = true;
            break;
        // Hidden ends here with all three flags false.
        default:
            break;
    }
    if (auto* b = backButton.Get()) b->gameObject()->SetActive(back);
    if (auto* g = addCoinsGO.Get()) g->SetActive(coins);
    if (auto* g = timerGO.Get()) g->SetActive(time);
}

void TopBarController::RefreshCoins(bool immediate) {
    if (auto* c = coinsCounter.Get()) c->AnimateTo(Gameplay::GlobalData::coins(), immediate);
}

void TopBarController::SetTime(float seconds) {
    if (auto* t = timer.Get()) {
        // The authored colour is read once, before the first red tint can overwrite it, so that it
        // can be restored when the time is 30 s or more again.
        if (!calmColorKnown) {
            calmColor = t->color;
            calmColorKnown = true;
        }
        isUrgent = seconds < URGENT_SECONDS;
        t->color = isUrgent ? URGENT_COLOR : calmColor;
    }
    // The text changes only after a move of more than a second: with 42.0 shown, 41.2 leaves it
    // alone and 40.9 replaces it.
    if (std::fabs(seconds - shownSeconds) <= 1.0f) return;
    if (auto* t = timer.Get()) t->SetText(LocalTime::TimeToString(seconds));
    shownSeconds = seconds;
}

void TopBarController::Update() {
    auto* group = timerGO.Get();
    if (group == nullptr) return;
    // Beats between 1 and 1.12, with peaks at 0.25 s and 0.75 s of each second. The scale is
    // written on calm frames too, so the timer returns to 1 when the urgency ends.
    float scale = 1;
    // Real time: the beat goes on while a popup has stopped the game's clock.
    if (isUrgent && group->activeInHierarchy())
        scale +=
            PULSE_SCALE * std::fabs(std::sin(static_cast<float>(eng::Time::realtimeSinceStartupAsDouble()) *
                                             PULSE_PER_SECOND * 3.14159265f));
    group->transform()->SetLocalScale({scale, scale, 1});
}

void TopBarController::OnReturn() {
    if (onReturnTransition)
        onReturnTransition();
    else
        Manager::Get<StateMachineManager>()->PopState();
}

void TopBarController::OnAddCoins() {
    if (WatchAdsPopupIsCurrent()) return;
    if (auto* machine = Common::Managers::FindManager<StateMachineManager>())
        machine->PushState<WatchXAdsPopUpState>();
    if (auto* b = addCoinsButton.Get()) b->SetInteractable(false);
}
