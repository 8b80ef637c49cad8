/*
 * Declares the feedback form, whose caller chooses through the start parameter how it is left and
 * whether an e-mail is asked for.
 */
#pragma once
// The feedback form: an optional e-mail and a message; sending needs a message.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/screens/kit/BaseUIState.h"

class SupportStateStartParameter : public StartParameter {
public:
    // Run by the return button, which has no effect when this is empty.
    std::function<void()> onReturn;
    // Hides the e-mail field and, after sending, marks the game as rated.
    bool noEmailMode = false;
};

class SupportStateConnector : public UIConnector {
public:
    eng::Handle<eng::InputField> yourEmail;
    eng::Handle<eng::InputField> yourMessage;
    eng::Handle<eng::Button> returnButton;
    eng::Handle<eng::Button> sendButton;
    // Set by the state when it starts; taps before that are ignored.
    std::function<void(const std::string& mail, const std::string& message)> onSendButtonClicked;
    std::function<void()> onReturnButtonClicked;

protected:
    void Awake() override;
    void Update() override;
};

class SupportState : public BaseUIState<SupportStateConnector> {
public:
    bool hasBackgroundOverlay() const override { return true; }

    void StartState(StartParameterPtr parameter) override;
    void OnSend(const std::string& mail, const std::string& feedback);
    void OnReturn();

private:
    // May be null, so it is checked before each use.
    std::shared_ptr<SupportStateStartParameter> startParameter;
};
