#include "game/screens/popups/GenericPopupState.h"

#include <stdexcept>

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
    for (auto* text : {ui->leftButtonText.Get(), ui->rightButtonText.Get(), ui->message.Get()})
        if (text != nullptr) text->ForceRefresh();
}
