/*
 * Runs the settings popup, from its switches to the links of its button panel. A tap goes from the
 * connector's listener to a callback set by the state, which changes the setting in its manager
 * and then redraws everything from the managers, so the popup holds no copy of the settings. The
 * panel's buttons are wired once at the start: links without a usable address are hidden and the
 * remaining buttons are spread evenly about the centre.
 */
#include "game/screens/popups/SettingsPopupState.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioSettingsManager.h"
#include "game/core/FindManager.h"
#include "game/core/OptionalManager.h"
#include "game/localization/TranslationsHelper.h"
#include "game/localization/TranslationsManager.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/SeeOtherGamesModule.h"
#include "game/model/modules/SupportLinksModule.h"
#include "game/platform/MainButtonPanel.h"
#include "game/screens/popups/ServiceNotices.h"

using Common::Localization::TranslationsHelper;
using Common::Managers::TranslationsManager;
using Gameplay::Audio::AudioSettingsManager;
using LanguageChoice = SettingsPopupStateConnector::LanguageChoice;

namespace {
// The palette's lime marks the language in use; the others keep the teal of the other buttons.
const eng::vec4 CHOSEN_COLOR{0.82f, 0.855f, 0.506f, 1};
const eng::vec4 OTHER_COLOR{0.458f, 0.812f, 0.855f, 1};

// Without a manager or a chosen language the answer is to follow the system. A chosen language
// other than English counts as Chinese, so a further language needs its own case here as well as
// in the enum, the button array and the switch in StartState.
LanguageChoice ChoiceOf(const TranslationsManager* translations) {
    const auto chosen = translations != nullptr ? translations->chosenLanguage() : std::nullopt;
    if (!chosen) return LanguageChoice::FOLLOW_SYSTEM;
    return *chosen == eng::SystemLanguage::English ? LanguageChoice::ENGLISH : LanguageChoice::CHINESE;
}
}  // namespace

void SettingsPopupStateConnector::Awake() {
    // The callback is captured by reference to the connector's own member, not copied: it is still
    // empty when this runs, and StartState's later assignment must be seen by the listener. Pass
    // only members here, since a reference to a local would dangle.
    auto bind = [](eng::Handle<eng::Button>& button, std::function<void()>& callback) {
        if (auto* b = button.Get())
            b->onClick.Add([&callback] {
                if (callback) callback();
            });
    };
    bind(soundButton, onSoundButton);
    bind(musicButton, onMusicButton);
    bind(closeButton, onCloseButton);
    // The button's index becomes the enum value, so the order of the array and the numbers of the
    // enum must stay in step: element 2 reports ENGLISH.
    for (int i = 0; i < LANGUAGE_CHOICES; ++i)
        if (auto* b = languageButtons[static_cast<std::size_t>(i)].Get())
            b->onClick.Add([this, i] {
                if (onLanguageButton) onLanguageButton(static_cast<LanguageChoice>(i));
            });
}

// Draws the given state without asking any manager. Each widget is optional, and one that is
// missing is skipped without stopping the rest.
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
    // Flips the value the manager holds, then redraws by reading it back, so the label shows what
    // the manager reports rather than what was asked for. Without a manager the tap changes
    // nothing.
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
                // An empty choice stands for following the device; ChoiceOf maps it back to the
                // same button.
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
    // The callbacks are in place before the first drawing, which gives the labels and colours
    // their values before any tap.
    Refresh();
    ConnectServiceButtons();
}

namespace {
// One usable address is enough; an empty list gives false.
bool HasWebAddress(const std::vector<std::string>& urls) {
    for (const auto& url : urls)
        if (eng::Device::IsWebAddress(url)) return true;
    return false;
}

// A link opens its address through the URL opener (which opens http and https only); a link the
// model gives no such address for is hidden.
void Link(eng::Button* button, bool shown, std::function<std::string()> url) {
    // Old listeners are cleared even when the button is hidden, so connecting again never leaves
    // two actions on one tap. The address is passed as a function and asked for only at the tap.
    if (button == nullptr) return;
    button->gameObject()->SetActive(shown);
    button->onClick.Clear();
    if (shown) button->onClick.Add([url = std::move(url)] { eng::Device::OpenURL(url()); });
}
}  // namespace

// The desktop has no native services behind the panel's buttons: the links open the model's addresses
// and clearing the data asks first. The shown buttons stay centred in their row.
void SettingsPopupState::ConnectServiceButtons() {
    auto* ui = connector();
    auto* panel = ui != nullptr ? ui->GetComponentInChildren<GameFramework::MainButtonPanel>(true) : nullptr;
    if (panel == nullptr) return;
    auto* model = Common::Managers::OptionalManager<Common::Managers::ModelManager>();
    // The model's modules are dereferenced only when this is true. Both addresses fall back to an
    // empty string, and the test for more games stops at this flag before it touches its module.
    const bool loaded = model != nullptr && model->settings();
    std::string privacy = loaded ? model->supportLinks->GetPrivacyPolicyURL() : "";
    std::string contact = loaded ? model->supportLinks->GetContactURL() : "";
    bool moreGames =
        loaded && model->sog->IsSOGEnabled() &&
        HasWebAddress(Common::Managers::SeeOtherGamesModule::ParseMultiURL(model->sog->GetAndroidSOGURL()));
    Link(panel->PrivacyBtn.Get(), eng::Device::IsWebAddress(privacy), [privacy] { return privacy; });
    Link(panel->ContactUsBtn.Get(), eng::Device::IsWebAddress(contact), [contact] { return contact; });
    // Unlike the two links above, which hold a copy of their address, this one holds the model's
    // pointer and asks it at the tap, so the model has to outlive the listener.
    Link(panel->MoreGameBtn.Get(), moreGames, [model] { return model->sog->GetSOGURL(); });
    if (auto* clear = panel->LogoutBtn.Get()) {
        clear->onClick.Clear();
        clear->onClick.Add([] { Common::GameUI::ShowClearDataConfirmation(); });
    }
    // Collected only after the links have been shown or hidden, because the active flag decides
    // which buttons take a place in the row. The order of this list is their order from left to
    // right.
    std::vector<eng::RectTransform*> shown;
    for (auto* button : {panel->PrivacyBtn.Get(), panel->ContactUsBtn.Get(), panel->MoreGameBtn.Get(),
                         panel->LogoutBtn.Get()})
        if (button != nullptr && button->gameObject()->activeSelf())
            if (auto* rt = dynamic_cast<eng::RectTransform*>(button->transform())) shown.push_back(rt);
    // Distance between neighbouring buttons' positions. Each is placed by its index less half the
    // last index: three buttons land at -260, 0 and 260, four at -390, -130, 130 and 390. The
    // height of each stays as it was.
    constexpr float STEP = 260;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition(
            {(static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * STEP,
             shown[i]->anchoredPosition().y});
}

// Without an audio manager both switches are drawn as on.
void SettingsPopupState::Refresh() {
    auto* audio = Common::Managers::FindManager<AudioSettingsManager>();
    if (auto* ui = connector())
        ui->Show(audio == nullptr || audio->soundOn(), audio == nullptr || audio->musicOn(),
                 ChoiceOf(Common::Managers::FindManager<TranslationsManager>()));
}
