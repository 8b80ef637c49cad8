#include "game/screens/popups/SettingsPopupState.h"

#include "engine/ui/Image.h"
#include "game/audio/AudioSettingsManager.h"
#include "game/core/FindManager.h"
#include "game/localization/TranslationsHelper.h"
#include "game/localization/TranslationsManager.h"

using Common::Localization::TranslationsHelper;
using Common::Managers::TranslationsManager;
using Gameplay::Audio::AudioSettingsManager;
using LanguageChoice = SettingsPopupStateConnector::LanguageChoice;

namespace {
// The palette's lime marks the language in use; the others keep the teal of the other buttons.
const eng::vec4 CHOSEN_COLOR{0.82f, 0.855f, 0.506f, 1};
const eng::vec4 OTHER_COLOR{0.458f, 0.812f, 0.855f, 1};

LanguageChoice ChoiceOf(const TranslationsManager* translations) {
    const auto chosen = translations != nullptr ? translations->chosenLanguage() : std::nullopt;
    if (!chosen) return LanguageChoice::FOLLOW_SYSTEM;
    return *chosen == eng::SystemLanguage::English ? LanguageChoice::ENGLISH : LanguageChoice::CHINESE;
}
}  // namespace

void SettingsPopupStateConnector::Awake() {
    auto bind = [](eng::Handle<eng::Button>& button, std::function<void()>& callback) {
        if (auto* b = button.Get())
            b->onClick.Add([&callback] {
                if (callback) callback();
            });
    };
    bind(soundButton, onSoundButton);
    bind(musicButton, onMusicButton);
    bind(closeButton, onCloseButton);
    for (int i = 0; i < LANGUAGE_CHOICES; ++i)
        if (auto* b = languageButtons[static_cast<std::size_t>(i)].Get())
            b->onClick.Add([this, i] {
                if (onLanguageButton) onLanguageButton(static_cast<LanguageChoice>(i));
            });
}

void SettingsPopupStateConnector::Show(bool soundOn, bool musicOn, LanguageChoice language) {
    if (auto* t = soundText.Get())
        t->SetText(soundOn ? TranslationsHelper::Text("settings.sound.on", "音效：开")
                           : TranslationsHelper::Text("settings.sound.off", "音效：关"));
    if (auto* t = musicText.Get())
        t->SetText(musicOn ? TranslationsHelper::Text("settings.music.on", "音乐：开")
                           : TranslationsHelper::Text("settings.music.off", "音乐：关"));
    for (int i = 0; i < LANGUAGE_CHOICES; ++i)
        if (auto* b = languageButtons[static_cast<std::size_t>(i)].Get())
            if (auto* image = b->GetComponent<eng::Image>())
                image->color = static_cast<LanguageChoice>(i) == language ? CHOSEN_COLOR : OTHER_COLOR;
}

void SettingsPopupState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    SettingsPopupStateConnector* ui = connector();
    ui->onSoundButton = [this] {
        if (auto* audio = Common::Managers::FindManager<AudioSettingsManager>())
            audio->SetSoundOn(!audio->soundOn());
        Refresh();
    };
    ui->onMusicButton = [this] {
        if (auto* audio = Common::Managers::FindManager<AudioSettingsManager>())
            audio->SetMusicOn(!audio->musicOn());
        Refresh();
    };
    ui->onLanguageButton = [this](LanguageChoice choice) {
        auto* translations = Common::Managers::FindManager<TranslationsManager>();
        if (translations == nullptr) return;
        switch (choice) {
            case LanguageChoice::FOLLOW_SYSTEM:
                translations->ChooseLanguage(std::nullopt);
                break;
            case LanguageChoice::CHINESE:
                translations->ChooseLanguage(eng::SystemLanguage::ChineseSimplified);
                break;
            case LanguageChoice::ENGLISH:
                translations->ChooseLanguage(eng::SystemLanguage::English);
                break;
        }
        Refresh();
    };
    ui->onCloseButton = [] { machine()->PopState(); };
    Refresh();
}

void SettingsPopupState::Refresh() {
    auto* audio = Common::Managers::FindManager<AudioSettingsManager>();
    if (auto* ui = connector())
        ui->Show(audio == nullptr || audio->soundOn(), audio == nullptr || audio->musicOn(),
                 ChoiceOf(Common::Managers::FindManager<TranslationsManager>()));
}
