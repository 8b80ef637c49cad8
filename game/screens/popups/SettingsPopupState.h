#pragma once
// The settings popup of the title screen and the garage hub: sound and music on or off, kept in the
// store by the audio settings manager; the language: the device's, Chinese or English, applied to every
// text at once and kept in the store by the translations manager; the privacy, customer-service and
// more-games links where the model gives their addresses, and the clearing of every saved thing.
#include <array>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/kit/BaseUIState.h"

class SettingsPopupStateConnector : public UIConnector {
public:
    // The language choices in the order of `languageButtons`.
    enum class LanguageChoice { FOLLOW_SYSTEM = 0, CHINESE = 1, ENGLISH = 2 };
    static constexpr int LANGUAGE_CHOICES = 3;

    eng::Handle<eng::Button> soundButton;
    eng::Handle<eng::Text> soundText;
    eng::Handle<eng::Button> musicButton;
    eng::Handle<eng::Text> musicText;
    std::array<eng::Handle<eng::Button>, LANGUAGE_CHOICES> languageButtons;
    eng::Handle<eng::Button> closeButton;
    std::function<void()> onSoundButton;
    std::function<void()> onMusicButton;
    std::function<void(LanguageChoice)> onLanguageButton;
    std::function<void()> onCloseButton;

    void Show(bool soundOn, bool musicOn, LanguageChoice language);

protected:
    void Awake() override;
};

class SettingsPopupState : public BaseUIState<SettingsPopupStateConnector> {
public:
    bool hasBackgroundOverlay() const override { return true; }

    void StartState(StartParameterPtr parameter) override;

private:
    void Refresh();
    void ConnectServiceButtons();
};
