#pragma once
// Small pieces the workshop screens share: translated lines, part names, the disabled look of a
// button and the stock-and-delivery line of the order and replace screens.
#include <string>

namespace eng {
class Button;
class Text;
}  // namespace eng
namespace Common::Localization {
class TranslateText;
}

namespace Gameplay {
class Tool;
}

namespace Gameplay::WorkshopUi {

// The translation of the key; the default when it has no (or an empty) translation.
std::string WorkshopText(const std::string& key, const std::string& defaultText);
// The part's translated name (its own name by default).
std::string PartDisplayName(const std::string& partName);
// Replaces every "{index}" in the text.
std::string FillPlaceholder(std::string text, int index, const std::string& value);
// Enabled: full opacity and clickable. Disabled: 30 % opacity, white tint, not clickable.
void SetButtonEnabled(eng::Button* button, bool enabled);
// "x{stock}" alone, or with the time to the next delivery of `key` while one is pending.
void ShowDeliveryLine(eng::Text* text, Common::Localization::TranslateText* translate, const std::string& key,
                      int stock);
// The line that says why an item cannot be ordered yet: shown with the translated text of `key`, its
// "{0}" the tool's name, while a tool is missing; hidden when `missingTool` is null.
void ShowLockReason(eng::Text* line, const std::string& key, const std::string& defaultText,
                    const Tool* missingTool);
// Whole seconds from now to the key's next delivery (0 when none is pending).
float SecondsToNextDelivery(const std::string& key);
// Seconds from an order of the part to its arrival: its slot's delivery multiplier times the
// model's delivery time.
double PartDeliverySeconds(const std::string& partName);
// What one unit of the part costs: its price times the model's part price multiplier, truncated.
int PartUnitPrice(int price);

}  // namespace Gameplay::WorkshopUi
