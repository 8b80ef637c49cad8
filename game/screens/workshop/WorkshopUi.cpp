/*
 * Builds the lines, button looks, times and prices that workshop screens share, from translations,
 * pending deliveries and the balance model. Texts are translated first and filled afterwards, so a
 * translation may put its placeholders where its grammar needs them. The delivery line holds the
 * time left at the moment of the call and has to be shown again to count down.
 */
#include "game/screens/workshop/WorkshopUi.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Manager.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/Tool.h"
#include "game/localization/NameTranslations.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslateText.h"
#include "game/localization/TranslationsHelper.h"
#include "game/localization/TranslationsManager.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/model/modules/PricingModule.h"
#include "game/utils/LocalTime.h"

namespace Gameplay::WorkshopUi {

std::string WorkshopText(const std::string& key, const std::string& defaultText) {
    return Common::Localization::TranslationsHelper::Text(key, defaultText);
}

std::string PartDisplayName(const std::string& partName) {
    return NameTranslations::GetCustomNameFromTranslations(partName);
}

// The search resumes behind the inserted value, so a value that itself contains the mark is not
// filled again and cannot loop forever. A mark missing from the text leaves it unchanged.
std::string FillPlaceholder(std::string text, int index, const std::string& value) {
    // Appended rather than "{" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
    const std::string mark = std::string("{").append(std::to_string(index)).append("}");
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

void SetButtonEnabled(eng::Button* button, bool enabled) {
    if (button == nullptr) return;
    button->SetInteractable(enabled);
    // White keeps the button's own disabled tint from adding to the fade below.
    button->colors.disabledColor = eng::vec4(1);
    auto* group = button->GetComponent<eng::CanvasGroup>();
    // The group is added on first use and found again on later calls.
    if (group == nullptr) group = button->gameObject()->AddComponent<eng::CanvasGroup>();
    group->alpha = enabled ? 1.0f : 0.3f;
}

void ShowLockReason(eng::Text* line, const std::string& key, const std::string& defaultText,
                    const Tool* missingTool) {
    if (line == nullptr) return;
    // The line is switched both ways on each call, so one hidden earlier comes back when a tool is
    // missing.
    line->gameObject()->SetActive(missingTool != nullptr);
    if (missingTool == nullptr) return;
    line->SetText(FillPlaceholder(WorkshopText(key, defaultText), 0,
                                  Common::Localization::StringTransformations::FirstLetterUpper(
                                      PartDisplayName(missingTool->toolName))));
}

// A delivery that is overdue but still listed gives 0, the same as none pending.
float SecondsToNextDelivery(const std::string& key) {
    if (!DeliveryData::HasDelivery(key)) return 0;
    auto left =
        std::chrono::duration<double>(DeliveryData::GetNextDeliveryTime(key) - LocalTime::Now()).count();
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void ShowDeliveryLine(eng::Text* text, Common::Localization::TranslateText* translate, const std::string& key,
                      int stock) {
    if (DeliveryData::HasDelivery(key) && translate != nullptr) {
        translate->SetEnabled(true);
        translate->translationKey = "replace.delivery.details";
        translate->defaultText = "x{0} (交货时间 {1})";
        // Without this each refresh would add another visitor, and the oldest, with its outdated
        // stock and time, would fill the placeholders first.
        translate->ClearVisitors();
        float seconds = SecondsToNextDelivery(key);
        // Captured by value, because the visitor may run after this function has returned. With a
        // stock of 3 the default text begins "x3 (".
        translate->AddVisitor([stock, seconds](const std::string& t) {
            return FillPlaceholder(FillPlaceholder(t, 0, std::to_string(stock)), 1,
                                   LocalTime::TimeToString(seconds));
        });
        return;
    }
    // Switched off so that the translation does not compete with the plain text set below.
    if (translate != nullptr) translate->SetEnabled(false);
    // Appended rather than "x" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
    if (text != nullptr) text->SetText(std::string("x").append(std::to_string(stock)));
}

// A part without a slot, or a missing parts config, counts with multiplier 1. With a multiplier of
// 1.5 and a delivery time of 600 the result is 900. The model manager must already exist, as in
// PartUnitPrice.
double PartDeliverySeconds(const std::string& partName) {
    float multiplier = 1;
    if (GameConfig::partsConfig)
        if (const PartGroup* slot = GameConfig::partsConfig->GetPartDetails(partName))
            multiplier = slot->deliveryMultiplier;
    auto* model = Common::Managers::Manager::Get<Common::Managers::ModelManager>();
    return multiplier * static_cast<double>(model->jobsBalance->DeliveryTime());
}

// The cast cuts the fraction off: a price of 250 at a multiplier of 1.15 costs 287, not 288. The
// product is a float, which holds whole numbers exactly only up to 16,777,216.
int PartUnitPrice(int price) {
    auto* model = Common::Managers::Manager::Get<Common::Managers::ModelManager>();
    return static_cast<int>(static_cast<float>(price) * model->pricing->GetPartPriceMultiplier());
}

}  // namespace Gameplay::WorkshopUi
