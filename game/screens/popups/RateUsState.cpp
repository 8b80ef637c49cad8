/*
 * Lets the player pick a number of stars and passes it on when the apply button is tapped. The
 * connector keeps the pick in one field, from which both the lit images and the apply button's
 * state are worked out, while the screen supplies the callbacks its buttons run.
 */
#include "game/screens/popups/RateUsState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/popups/SupportState.h"

// The listeners look up the callbacks at the moment of the tap, so it does not matter that
// StartState fills them in later.
void RateUsStateConnector::Awake() {
    if (auto* b = returnButton.Get())
        b->onClick.Add([this] {
            if (onReturnButtonClicked) onReturnButtonClicked();
        });
    if (auto* b = applyButton.Get())
        b->onClick.Add([this] {
            if (onApplyButtonClicked) onApplyButtonClicked(lastSelected);
        });
    ShowStars();
    for (std::size_t i = 0; i < starsButtons.size(); ++i)
        if (auto* star = starsButtons[i].Get())
            star->onClick.Add([this, n = static_cast<int>(i) + 1] {
                // The pick is stored before the redraw, which reads it: tapping the third star
                // stores 3 and lights elements 0 to 2.
                lastSelected = n;
                ShowStars();
                if (auto* apply = applyButton.Get())
                    if (auto* image = apply->GetComponent<eng::Image>()) image->color.a = 1;
            });
}

void RateUsStateConnector::ShowStars() {
    bool anyLit = false;
    for (std::size_t i = 0; i < starsButtons.size(); ++i) {
        auto* star = starsButtons[i].Get();
        // A star without children has no lit image to switch and is passed over.
        if (star == nullptr || star->transform()->childCount() == 0) continue;
        bool lit = static_cast<int>(i) + 1 <= lastSelected;
        star->transform()->GetChild(0)->gameObject()->SetActive(lit);
        anyLit = anyLit || lit;
    }
    if (anyLit)
        if (auto* apply = applyButton.Get()) apply->SetInteractable(true);
}

// Starts from -1, which keeps the apply button disabled until a star is tapped.
void RateUsStateConnector::Update() {
    if (auto* apply = applyButton.Get()) apply->SetInteractable(lastSelected >= 0);
}

void RateUsState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    RateUsStateConnector* ui = connector();
    ui->onApplyButtonClicked = [this](int stars) { OnApply(stars); };
    ui->onReturnButtonClicked = [] { EndGameplay::GoBackToGarage(); };
}

void RateUsState::OnApply(int stars) {
    if (stars > 4) return;
    // This mode makes the form hide its e-mail field and, once the message is sent, record that
    // the player has rated.
    auto parameter = std::make_shared<SupportStateStartParameter>();
    parameter->noEmailMode = true;
    // Without sending, the return button leads back to the garage as the rate-us return does.
    parameter->onReturn = [] { EndGameplay::GoBackToGarage(); };
    machine()->SetState<SupportState>(parameter);
}
