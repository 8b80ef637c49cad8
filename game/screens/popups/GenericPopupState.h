#pragma once
// The two-button popup, configured entirely by its caller: each configuration sets a text's key,
// default and case, and hides its button or gives it a listener (which pops the popup when it should).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/localization/TranslateText.h"
#include "game/screens/kit/BaseUIState.h"

class GenericPopupStateStartParameter : public StartParameter {
public:
    using ButtonConfiguration =
        std::function<void(eng::Button* button, Common::Localization::TranslateText* text)>;
    using TextConfiguration = std::function<void(Common::Localization::TranslateText* text)>;

    ButtonConfiguration configureLeftButton;
    ButtonConfiguration configureRightButton;
    TextConfiguration configureMessage;
};

// A popup described by its texts and buttons alone: a message and one or two buttons, the texts as
// translation keys with default texts. The workshop, test drive and minigame ask their questions so.
struct GenericPopup {
    using Mode = Common::Localization::TranslateText::TransformationMode;
    struct Button {
        std::string key, defaultText;
        std::function<void()> onClick;
    };
    std::string messageKey, messageDefault;
    Mode messageMode = Mode::FIRST_LETTER_UPPER;
    std::optional<Button> left;  // hidden when empty
    Button right;
};

class GenericPopupStateConnector : public UIConnector {
public:
    eng::Handle<eng::Button> leftButton;
    eng::Handle<eng::Button> rightButton;
    eng::Handle<Common::Localization::TranslateText> leftButtonText;
    eng::Handle<Common::Localization::TranslateText> rightButtonText;
    eng::Handle<Common::Localization::TranslateText> message;
};

class GenericPopupState : public BaseUIState<GenericPopupStateConnector> {
public:
    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return true; }

    // A missing or incomplete parameter is a programming error.
    void StartState(StartParameterPtr parameter) override;

    // Pushes the popup that `popup` describes.
    static void Show(GenericPopup popup);

private:
    std::shared_ptr<GenericPopupStateStartParameter> startParameter;
};
