/*
 * Holds the texts of one language in a settings model and answers lookups from it. Init,
 * ChooseLanguage and the next and previous switches all end in LoadTranslationsForCurrentLanguage,
 * which builds a new model, fills it from a packaged table and saves the keys for the next load to
 * declare. Two counters tell the text components what happened: one holds the loads still pending,
 * the other numbers the loads so far. SwitchTo also sets a deadline, until which OnGUI keeps a box
 * with the language's name on screen.
 */
#include "game/localization/TranslationsManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"
#include "game/localization/StringTransformations.h"
#include "game/model/ConnectionInfoManager.h"

namespace Common::Managers {

namespace {
// Splits at any run of white space, so the space that ends the saved list yields no empty key: "a
// b " gives "a" and "b".
std::vector<std::string> SplitOnSpaces(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string key; in >> key;) out.push_back(key);
    return out;
}

// ToLower ignores the device's locale, so a language has the same table name on every device.
std::string TableName(eng::SystemLanguage language) {
    return "Translations/" +
           Common::Localization::StringTransformations::ToLower(eng::SystemLanguageName(language));
}
}  // namespace

void TranslationsManager::Init() {
    eng::Prefs& prefs = eng::Prefs::Instance();
    // The device's language only stands in for a missing choice and is not written to the store,
    // so the game goes on following the device.
    language = static_cast<eng::SystemLanguage>(
        prefs.GetInt(LANGUAGE_PREF_KEY, static_cast<int>(eng::Device::systemLanguage())));
    // Values from 0 to 42 pass; a stored -1 or 43 becomes Unknown for this run, while the stored
    // number stays as it is.
    if (static_cast<int>(language) < 0 || static_cast<int>(language) >= LANGUAGE_COUNT) {
        eng::Log::Warning("The stored language " + std::to_string(static_cast<int>(language)) +
                          " is none the game knows; using the default texts");
        language = eng::SystemLanguage::Unknown;
    }
    LoadTranslationsForCurrentLanguage();
}

std::string TranslationsManager::GetText(const std::string& key, const std::string& fallback) const {
    // Before Init there is no model yet, and each lookup gives its fallback.
    if (!safeModel) return fallback;
    // An empty text answers the fallback as a missing one does: the keys of a language once loaded are
    // declared empty at every start, and a key that only that language's table fills would otherwise
    // blank the name its fallback carries (area and tool names after a run in English).
    std::string text = safeModel->settings()->GetString(key, fallback);
    return text.empty() ? fallback : text;
}

void TranslationsManager::LoadTranslationsForCurrentLanguage() {
    ++translationsBeingDownloaded;
    // Raised even when the same language is loaded again, so TranslateText components redo their
    // texts at their next update.
    ++loadedLanguages;
    Common::Model::ModelDescription description(std::string("translations"));
    for (const auto& key :
         SplitOnSpaces(eng::Prefs::Instance().GetString(DOWNLOADED_TRANSLATIONS_KEYS_PREF_KEY)))
        description.AddDescription(key, std::string());

    std::string app, home;
    if (auto* connection = Manager::Get<ConnectionInfoManager>()) {
        app = connection->gameName;
        home = connection->homeURL();
    }
    safeModel = std::make_unique<Common::Model::SafeModel>(
        app, home, std::move(description), Common::Model::SafeModel::Mode::TWO_STEPS_TRANSLATIONS);
    eng::Log::Info("Downloaded translations: " + safeModel->settings()->ToString());
    safeModel->StartDownloadFromServer(this, [this] { OnTranslationsDownloaded(); });
    // There is no translations server: the texts come from the tables packaged with the game.
    ReceivePackagedTable();
}

void TranslationsManager::ReceivePackagedTable() {
    auto table = eng::Resources::Load<std::string>(TableName(language));
    if (!table) table = eng::Resources::Load<std::string>(DEFAULT_TABLE);
    if (table) {
        const eng::JsonValue tree = eng::Json::Parse(*table);
        if (!tree.isMap())
            eng::Log::Warning("The translations table of " + TableName(language) + " is not a JSON object");
        for (const auto& [key, text] : tree.asMap()) {
            // An entry of another type, such as a number, is skipped with a warning and the rest
            // of the table still loads.
            if (text.isString())
                safeModel->settings()->SetString(key, text.asString());
            else
                eng::Log::Warning("Translation of " + key + " is not a text");
        }
    }
    // Runs even when no table was found: the pending count raised at the start of the load must
    // come down, or texts would go on waiting.
    OnTranslationsDownloaded();
}

void TranslationsManager::OnTranslationsDownloaded() {
    --translationsBeingDownloaded;
    std::string keys;
    // Joined with spaces for SplitOnSpaces to take apart, so a key must not contain white space
    // itself.
    for (const auto& [key, text] : safeModel->settings()->GetStrings()) keys += key + " ";
    eng::Prefs::Instance().SetString(DOWNLOADED_TRANSLATIONS_KEYS_PREF_KEY, keys);
}

eng::SystemLanguage TranslationsManager::NeighbourLanguage(eng::SystemLanguage from, int step) const {
    int value = static_cast<int>(from);
    for (int tries = 0; tries < LANGUAGE_COUNT; ++tries) {
        // Adding the count before the second remainder keeps the value from going negative: from 0
        // with step -1, -1 becomes 42; from 42 with step +1, 43 becomes 0. With steps of one, 43
        // tries visit the whole list, and if no language is supported the starting one comes back.
        value = ((value + step) % LANGUAGE_COUNT + LANGUAGE_COUNT) % LANGUAGE_COUNT;
        const auto candidate = static_cast<eng::SystemLanguage>(value);
        if (std::find(unsupportedLanguages.begin(), unsupportedLanguages.end(), candidate) ==
            unsupportedLanguages.end())
            return candidate;
    }
    return from;
}

// Goes through SwitchTo, which shows the name box but stores nothing, so the switch lasts only
// until the next start.
void TranslationsManager::DownloadNextLanguage() {
    SwitchTo(NeighbourLanguage(language, +1));
}

void TranslationsManager::DownloadPreviousLanguage() {
    SwitchTo(NeighbourLanguage(language, -1));
}

// Stores the choice before loading it, and shows no name box. Without a choice the key is deleted
// rather than overwritten, so Init finds none and takes the device's language again.
void TranslationsManager::ChooseLanguage(std::optional<eng::SystemLanguage> chosen) {
    eng::Prefs& prefs = eng::Prefs::Instance();
    if (chosen)
        prefs.SetInt(LANGUAGE_PREF_KEY, static_cast<int>(*chosen));
    else
        prefs.DeleteKey(LANGUAGE_PREF_KEY);
    UpdateCurrentLanguage(chosen.value_or(eng::Device::systemLanguage()));
}

// Reads the store and not the language in use; the two differ after a next or previous switch,
// which is not stored.
std::optional<eng::SystemLanguage> TranslationsManager::chosenLanguage() const {
    eng::Prefs& prefs = eng::Prefs::Instance();
    if (!prefs.HasKey(LANGUAGE_PREF_KEY)) return std::nullopt;
    return static_cast<eng::SystemLanguage>(prefs.GetInt(LANGUAGE_PREF_KEY));
}

void TranslationsManager::UpdateCurrentLanguage(eng::SystemLanguage newLanguage) {
    language = newLanguage;
    LoadTranslationsForCurrentLanguage();
}

void TranslationsManager::SwitchTo(eng::SystemLanguage newLanguage) {
    language = newLanguage;
    // Measured in real time, so the name stays for two seconds even if game time is slowed or
    // stopped.
    hideLanguageNameAt = eng::Time::realtimeSinceStartupAsDouble() + NEW_LANGUAGE_DISPLAY_DURATION;
    // Forgetting the shown name makes the next OnGUI call build the box anew.
    shownLanguageName.clear();
    LoadTranslationsForCurrentLanguage();
}

void TranslationsManager::OnGUI() {
    const bool show = eng::Time::realtimeSinceStartupAsDouble() < hideLanguageNameAt;
    if (!show) {
        if (auto* box = languageNameBox.Get()) eng::Object::Destroy(box);
        shownLanguageName.clear();
        return;
    }
    const std::string name =
        Common::Localization::StringTransformations::ToUpper(eng::SystemLanguageName(language));
    // OnGUI runs again and again while the name shows; without this test each call would build
    // another canvas.
    if (name == shownLanguageName && languageNameBox.Get() != nullptr) return;
    // The old box has to go before the new one is built, or two names would lie over each other.
    if (auto* box = languageNameBox.Get()) eng::Object::DestroyImmediate(box);
    shownLanguageName = name;
    eng::Log::Info("Language: " + name);
    // Above every screen and out of the fingers' way: the developer keeps swiping while it shows.
    eng::GameObject* canvas = eng::ui::CreateCanvas("LanguageNameCanvas");
    canvas->GetComponent<eng::Canvas>()->sortingOrder = 2000;
    // The box outlives a change of scene, so its removal rests on this method once the deadline
    // has passed.
    eng::SceneManager::DontDestroyOnLoad(canvas);
    // A box a third narrower than the screen and a fifth of its height, centred at the top.
    constexpr float side = (1.0f - 1.0f / 1.5f) / 2.0f;
    // The side margin comes to about 0.167, so the box spans 0.167 to 0.833 of the width and 0.8
    // to 1.0 of the height.
    eng::UiNode("LanguageNameBox")
        .Anchor({side, 0.8f}, {1.0f - side, 1.0f})
        .Pos(0, 0)
        .Size(0, 0)
        .Panel(eng::vec4(0.1f, 0.1f, 0.1f, 0.85f))
        .NoRaycast()
        .Child(eng::UiNode("LanguageName")
                   .Stretch()
                   .Label(name, LANGUAGE_NAME_FONT_SIZE, eng::vec4(1))
                   .NoRaycast())
        .Build(canvas->transform());
    // Keeps the canvas, not the inner box, since destroying it takes the box and label built under
    // it along.
    languageNameBox = canvas;
}

}  // namespace Common::Managers
