/*
 * Turns a caller's description of a question into a popup on the state machine. Showing it wraps
 * the texts and buttons in functions held by a start parameter; when the state starts, it runs
 * them on its connector's widgets and then refreshes the texts. The popup never closes itself, so
 * a button's callback has to pop it.
 */
#include "game/screens/popups/GenericPopupState.h"

#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/core/FindManager.h"
#include "game/core/StateMachineManager.h"

namespace {
using Common::Localization::TranslateText;

// Packs one button into a function that runs later, when the popup starts. An empty optional hides
// the button and leaves its text untouched.
GenericPopupStateStartParameter::ButtonConfiguration Configure(std::optional<GenericPopup::Button> b) {
    return [b = std::move(b)](eng::Button* button, TranslateText* text) {
        if (!b) {
            button->gameObject()->SetActive(false);
            return;
        }
        text->translationKey = b->key;
        text->defaultText = b->defaultText;
        text->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
        // The listener keeps its own copy of the callback, so it does not depend on this
        // configuration staying alive.
        auto onClick = b->onClick;
        button->onClick.Add([onClick] {
            if (onClick) onClick();
        });
    };
}
}  // namespace

void GenericPopupState::Show(GenericPopup popup) {
    auto parameter = std::make_shared<GenericPopupStateStartParameter>();
    parameter->configureMessage = [key = popup.messageKey, text = popup.messageDefault,
                                   mode = popup.messageMode](TranslateText* t) {
        t->translationKey = key;
        t->defaultText = text;
        t->transformation = mode;
    };
    parameter->configureLeftButton = Configure(popup.left);
    // The right button is a plain value, so it reaches Configure filled and is never hidden; only
    // the left one can be.
    parameter->configureRightButton = Configure(popup.right);
    if (auto* m = Common::Managers::FindManager<Common::Managers::StateMachineManager>())
        m->PushState<GenericPopupState>(parameter);
}

void GenericPopupState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    startParameter = StartParameterAs<GenericPopupStateStartParameter>(parameter);
    if (startParameter == nullptr || !startParameter->configureLeftButton ||
        !startParameter->configureRightButton || !startParameter->configureMessage)
        throw std::invalid_argument("GenericPopupState needs a complete GenericPopupStateStartParameter");
    GenericPopupStateConnector* ui = connector();
    startParameter->configureLeftButton(ui->leftButton.Get(), ui->leftButtonText.Get());
    startParameter->configureRightButton(ui->rightButton.Get(), ui->rightButtonText.Get());
    startParameter->configureMessage(ui->message.Get());
    // Runs after the configurations because they may do no more than write the texts' fields.
    for (auto* text : {ui->leftButtonText.Get(), ui->rightButtonText.Get(), ui->message.Get()})
        if (text != nullptr) text->ForceRefresh();
}
