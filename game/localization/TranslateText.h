#pragma once
// Shows the translation of its key in the UI text on the same object: the default text when the key
// has no (or an empty) translation, then passed through the visitors in the order they were added
// (they fill "{0}"-style placeholders), then through the case transformation. A change of language
// shows the new language's text at the next frame update.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eng {
class Text;
}
namespace Common::Managers {
class TranslationsManager;
}

namespace Common::Localization {

class TranslateText : public eng::Behaviour {
public:
    enum class TransformationMode {
        UNTOUCHED = 0,
        TO_UPPER = 1,
        TO_LOWER = 2,
        TO_TITLE_CASE = 3,
        FIRST_LETTER_UPPER = 4
    };
    using OnVisitText = std::function<std::string(const std::string&)>;
    using VisitorId = std::uint64_t;

    TranslateText() = default;
    TranslateText(std::string key, std::string defaultText,
                  TransformationMode transformation = TransformationMode::UNTOUCHED);

    std::string translationKey;
    std::string defaultText;
    TransformationMode transformation = TransformationMode::UNTOUCHED;

    // Each of these marks the text for a refresh at the component's next frame update.
    VisitorId AddVisitor(OnVisitText visitor);
    void RemoveVisitor(VisitorId visitor);
    void ClearVisitors();
    // Call after changing the key, the default text or the transformation.
    void ForceRefresh() { textDirty = true; }

    // The text as it would be shown for the translation `translated` (empty: the default text).
    std::string Compose(const std::string& translated) const;
    static std::string Transform(const std::string& text, TransformationMode mode);

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();
    // The translation of the key, or empty while there is no translations manager.
    std::string Translation();
    Common::Managers::TranslationsManager* Translations();

    std::vector<std::pair<VisitorId, OnVisitText>> onVisitTexts;
    VisitorId nextVisitorId = 1;
    bool textDirty = false;
    bool waitsToBeConnected = false;
    int shownLanguageVersion = -1;  // the translations manager's language count at the last refresh
    eng::Handle<eng::Text> textComponent;
    eng::Handle<Common::Managers::TranslationsManager> translationsManager;
};

}  // namespace Common::Localization
