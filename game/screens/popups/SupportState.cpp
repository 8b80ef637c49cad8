/*
 * Collects the player's message and hands it to the feedback manager. The connector reads the
 * fields when send is tapped and passes their text to the state, which sends it and closes the
 * form. The start parameter decides whether the e-mail field is shown and where the return button
 * leads.
 */
#include "game/screens/popups/SupportState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/FindManager.h"
#include "game/engagement/FeedbackManager.h"
#include "game/model/modules/TimeBasedRateUsReminderModule.h"

void SupportStateConnector::Awake() {
    if (auto* b = sendButton.Get())
        b->onClick.Add([this] {
            if (!onSendButtonClicked) return;
            // A field the layout lacks is passed as an empty string.
            onSendButtonClicked(yourEmail ? yourEmail->text() : std::string(),
                                yourMessage ? yourMessage->text() : std::string());
        });
    if (auto* b = returnButton.Get())
        b->onClick.Add([this] {
            if (onReturnButtonClicked) onReturnButtonClicked();
        });
}

void SupportStateConnector::Update() {
    // Checked again on every update, so the button follows the typing and is disabled once the
    // message is emptied.
    if (auto* b = sendButton.Get()) b->SetInteractable(yourMessage && !yourMessage->text().empty());
}

void SupportState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    startParameter = StartParameterAs<SupportStateStartParameter>(parameter);
    SupportStateConnector* ui = connector();
    ui->onSendButtonClicked = [this](const std::string& mail, const std::string& text) {
        OnSend(mail, text);
    };
    ui->onReturnButtonClicked = [this] { OnReturn(); };
    // Hides the field's parent rather than the field, so whatever else sits under that parent
    // disappears with it.
    if (startParameter != nullptr && startParameter->noEmailMode)
        if (auto* field = ui->yourEmail.Get())
            if (auto* holder = field->transform()->parent()) holder->gameObject()->SetActive(false);
}

void SupportState::OnSend(const std::string& mail, const std::string& feedback) {
    // Without a feedback manager nothing is sent, but the form closes all the same.
    if (auto* feedbackManager = Common::Managers::FindManager<Common::Managers::FeedbackManager>())
        feedbackManager->SendFeedbackWithMail(mail, feedback);
    machine()->PopState();
    if (startParameter != nullptr && startParameter->noEmailMode) {
        // Rated already: the rate-us reminder is not shown again.
        Common::Managers::TimeBasedRateUsReminderModule::RatedAlready();
    }
}

// The form does not pop itself here; leaving is up to the caller's callback.
void SupportState::OnReturn() {
    if (startParameter != nullptr && startParameter->onReturn) startParameter->onReturn();
}
