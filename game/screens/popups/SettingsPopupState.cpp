#include "game/screens/popups/SettingsPopupState.h"

#include "game/audio/AudioSettingsManager.h"
#include "game/core/FindManager.h"

using Gameplay::Audio::AudioSettingsManager;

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
}

void SettingsPopupStateConnector::Show(bool soundOn, bool musicOn) {
    if (auto* t = soundText.Get()) t->SetText(soundOn ? "音效：开" : "音效：关");
    if (auto* t = musicText.Get()) t->SetText(musicOn ? "音乐：开" : "音乐：关");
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
    ui->onCloseButton = [] { machine()->PopState(); };
    Refresh();
}

void SettingsPopupState::Refresh() {
    auto* audio = Common::Managers::FindManager<AudioSettingsManager>();
    if (auto* ui = connector())
        ui->Show(audio == nullptr || audio->soundOn(), audio == nullptr || audio->musicOn());
}
