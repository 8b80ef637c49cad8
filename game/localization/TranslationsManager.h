#pragma once
// The translations of the current language: a model of text settings (identifier "translations") made
// from the keys received so far, then filled from the packaged table of the language (the default
// Chinese table when the language has none). Texts without a translation show their default. The
// player's choice of language (the settings popup) is kept in the store; without one the game follows
// the device's language.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/Device.h"
#include "game/core/Manager.h"
#include "game/model/SafeModel.h"

namespace Common::Managers {

class TranslationsManager : public Manager {
public:
    static constexpr const char* DOWNLOADED_TRANSLATIONS_KEYS_PREF_KEY = "downloaded.translations.keys";
    static constexpr const char* LANGUAGE_PREF_KEY = "game.language";
    static constexpr float NEW_LANGUAGE_DISPLAY_DURATION = 2.0f;
    static constexpr int LANGUAGE_COUNT = 43;
    // The switcher's box names the new language in a box style's text size plus 20.
    static constexpr int LANGUAGE_NAME_FONT_SIZE = 14 + 20;
    // Packaged tables are the data resources "Translations/<lower-case language name>", each a JSON
    // object of key -> text; this one serves every language without its own.
    static constexpr const char* DEFAULT_TABLE = "Translations/chinesesimplified";

    eng::SystemLanguage simulatedLanguage = eng::SystemLanguage::English;  // not read
    std::vector<eng::SystemLanguage> unsupportedLanguages = {eng::SystemLanguage::Arabic,
                                                             eng::SystemLanguage::Hebrew};

    void Init() override;

    // The translation of the key; the fallback when the current translations lack it or hold it with an
    // empty text.
    std::string GetText(const std::string& key, const std::string& fallback = "") const;
    bool translationsDownloaded() const { return translationsBeingDownloaded <= 0; }
    eng::SystemLanguage currentLanguage() const { return language; }
    // Counts the languages loaded so far: a text shown for an older count is shown anew.
    int languageVersion() const { return loadedLanguages; }

    // The player's choice, kept in the store and applied at once; none follows the device's language.
    void ChooseLanguage(std::optional<eng::SystemLanguage> chosen);
    std::optional<eng::SystemLanguage> chosenLanguage() const;
    // Until when (real time) the switcher shows the newly chosen language's name.
    double hideNewLanguageDisplayTime() const { return hideLanguageNameAt; }

    void DownloadNextLanguage();
    void DownloadPreviousLanguage();
    void UpdateCurrentLanguage(eng::SystemLanguage newLanguage);

    // The language `step` (+1 or -1) places along the list, wrapping and skipping the unsupported.
    eng::SystemLanguage NeighbourLanguage(eng::SystemLanguage from, int step) const;

protected:
    void OnGUI() override;

private:
    void LoadTranslationsForCurrentLanguage();
    void ReceivePackagedTable();
    void OnTranslationsDownloaded();
    void SwitchTo(eng::SystemLanguage newLanguage);

    eng::SystemLanguage language = eng::SystemLanguage::Unknown;
    std::unique_ptr<Common::Model::SafeModel> safeModel;
    int translationsBeingDownloaded = 0;
    int loadedLanguages = 0;
    double hideLanguageNameAt = 0;
    std::string shownLanguageName;
    eng::Handle<eng::GameObject> languageNameBox;  // the switcher's box, while it shows
};

}  // namespace Common::Managers
