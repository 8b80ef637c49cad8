/*
 * Keeps a UI text in step with the translations manager by polling it once per frame. Changes to
 * visitors or language only mark the text dirty, and Update then runs a single Refresh however
 * many changes came in. Refresh fetches the key's translation, and Compose turns it into the shown
 * text. A change to the public fields is not noticed by itself and needs ForceRefresh.
 */
#include "game/localization/TranslateText.h"

#include "engine/core/Find.h"
#include "engine/ui/Text.h"
#include "game/core/Manager.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslationsManager.h"

namespace Common::Localization {

Common::Managers::TranslationsManager* TranslateText::Translations() {
    // A failed search is not remembered, so the lookup repeats on later calls until a manager
    // turns up.
    if (translationsManager) return translationsManager.Get();
    // A UI shown without the managers (a template on its own) shows its default texts; looking the
    // manager up must not make a managers container where the scene has none.
    auto* container = eng::FindObjectOfType<Common::Managers::ManagersContainer>();
    if (container == nullptr || !container->ContainsManager<Common::Managers::TranslationsManager>())
        return nullptr;
    translationsManager = container->GetManager<Common::Managers::TranslationsManager>();
    return translationsManager.Get();
}

TranslateText::TranslateText(std::string key, std::string text, TransformationMode mode)
    : translationKey(std::move(key)), defaultText(std::move(text)), transformation(mode) {}

TranslateText::VisitorId TranslateText::AddVisitor(OnVisitText visitor) {
    // Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer
    // visitor.
    const VisitorId id = nextVisitorId++;
    onVisitTexts.emplace_back(id, std::move(visitor));
    textDirty = true;
    return id;
}

void TranslateText::RemoveVisitor(VisitorId visitor) {
    std::erase_if(onVisitTexts, [&](const auto& entry) { return entry.first == visitor; });
    textDirty = true;
}

void TranslateText::ClearVisitors() {
    onVisitTexts.clear();
    textDirty = true;
}

std::string TranslateText::Translation() {
    auto* translations = Translations();
    return translations ? translations->GetText(translationKey) : std::string();
}

void TranslateText::Awake() {
    Refresh();
}

void TranslateText::Update() {
    auto* translations = Translations();
    const bool downloaded = translations == nullptr || translations->translationsDownloaded();
    // Remembers that a load was seen in progress, so its end triggers one refresh. Having no
    // manager counts as downloaded and starts no wait.
    if (!waitsToBeConnected && !downloaded) waitsToBeConnected = true;
    if (waitsToBeConnected && downloaded) {
        textDirty = true;
        waitsToBeConnected = false;
    }
    // Catches a load that began and ended between two updates, which the flag above misses. The
    // shown version starts at -1 and the manager's count at 0, so a manager found late also
    // differs and gets its texts shown.
    if (translations != nullptr && translations->languageVersion() != shownLanguageVersion) textDirty = true;
    if (textDirty) {
        // Cleared before Refresh, so a visitor that marks the text dirty while it runs gets
        // another refresh next frame.
        textDirty = false;
        Refresh();
    }
}

std::string TranslateText::Compose(const std::string& translated) const {
    // The default text takes the same path as a translation: "+{0}" with a visitor that fills in 5
    // becomes "+5" and is then transformed.
    std::string text = translated.empty() ? defaultText : translated;
    for (const auto& [id, visitor] : onVisitTexts) text = visitor(text);
    return Transform(text, transformation);
}

std::string TranslateText::Transform(const std::string& text, TransformationMode mode) {
    switch (mode) {
        case TransformationMode::UNTOUCHED:
            return text;
        case TransformationMode::TO_UPPER:
            return StringTransformations::ToUpper(text);
        case TransformationMode::TO_LOWER:
            return StringTransformations::ToLower(text);
        case TransformationMode::TO_TITLE_CASE:
            return StringTransformations::ToTitleCase(text);
        case TransformationMode::FIRST_LETTER_UPPER:
            return StringTransformations::FirstLetterUpper(text);
    }
    // Reached only by a value outside the enumerators, such as a number cast to the enum; the text
    // then stays unchanged.
    return text;
}

void TranslateText::Refresh() {
    // The lookup repeats while no text component is held, so one added later is picked up by the
    // next refresh.
    if (!textComponent) textComponent = GetComponent<eng::Text>();
    if (auto* translations = Translations()) shownLanguageVersion = translations->languageVersion();
    const std::string shown = Compose(Translation());
    if (textComponent) textComponent->SetText(shown);
}

}  // namespace Common::Localization
