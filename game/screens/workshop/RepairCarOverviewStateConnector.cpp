/*
 * Joins the overview's buttons to callback slots that the screen fills in, and runs the countdown
 * of the warning line. Awake wires the clicks once. ShowWarning writes the text and starts the
 * timer that Update then spends frame by frame, turning what is left into the text's opacity until
 * it hides the line.
 */
#include "game/screens/workshop/RepairCarOverviewStateConnector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/utils/Easing.h"

void RepairCarOverviewStateConnector::Awake() {
    auto wire = [](const eng::Handle<eng::Button>& button, OnClicked* callback) {
        if (auto* b = button.Get())
            b->onClick.Add([callback] {
                if (*callback) (*callback)();
            });
    };
    // The address of the slot is passed, not its content, so a callback may be set or replaced
    // after Awake, and a click on an empty slot does nothing.
    wire(analizeButton, &onAnalizeButton);
    wire(jobDetailsButton, &onJobDetailsButton);
    wire(analizeElementButton, &onAnalizeElementButton);
    wire(unmountButton, &onUnmountButton);
    wire(fixButton, &onFixButton);
    wire(replaceButton, &onReplaceButton);
    wire(tintToggleButton, &onTintToggleButton);
    if (auto* text = partState.Get()) partStateColor = text->color;
}

void RepairCarOverviewStateConnector::Update() {
    auto* text = warningText.Get();
    if (text == nullptr) return;
    if (warningTimer >= 0) {
        text->gameObject()->SetActive(true);
        // The last step can take the timer below zero, for example from 0.01 to -0.006. The text
        // then stays active for this pass and is hidden in the next one. The starting value of -1
        // hides it on the first pass.
        warningTimer -= eng::Time::deltaTime();
        // Stays nearly opaque and fades only at the end.
        float alpha = Common::Utils::Easing::Ease(Common::Utils::EaseType::OutExpo, 0, 1,
                                                  warningTimer / WARNING_DURATION);
        text->color.a = alpha;
    } else if (text->gameObject()->activeSelf()) {
        text->gameObject()->SetActive(false);
    }
}

void RepairCarOverviewStateConnector::ShowWarning(const std::string& text) {
    if (auto* t = warningText.Get()) {
        t->SetText(text);
        t->gameObject()->SetActive(true);
    }
    // A warning that comes while another still shows gets the full three seconds again.
    warningTimer = WARNING_DURATION;
}

void RepairCarOverviewStateConnector::SetButtonsVisible(bool visible) {
    for (auto* b : {analizeElementButton.Get(), unmountButton.Get(), fixButton.Get(), replaceButton.Get()})
        if (b != nullptr) b->gameObject()->SetActive(visible);
}

void RepairCarOverviewStateConnector::EnableButton(eng::Button* button, bool enabled) {
    Gameplay::WorkshopUi::SetButtonEnabled(button, enabled);
}
