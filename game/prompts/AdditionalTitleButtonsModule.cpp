/*
 * Declares an off switch and an empty link per button number, then reads them back under the same
 * generated keys.
 */
#include "game/prompts/AdditionalTitleButtonsModule.h"

namespace Common::Managers {

void AdditionalTitleButtonsModule::FillModelDescription(Common::Model::ModelDescription& d) {
    // Numbers start at 1, so the described keys run from button 1 to button 9.
    for (int n = 1; n <= BUTTONS_COUNT; ++n) {
        d.AddDescription(keyEnabled(n), false);
        d.AddDescription(keyLink(n), std::string());
    }
}

bool AdditionalTitleButtonsModule::IsButtonEnabled(int n) const {
    return settings().GetBool(keyEnabled(n), false);
}

std::string AdditionalTitleButtonsModule::GetButtonLink(int n) const {
    return settings().GetString(keyLink(n), std::string());
}

}  // namespace Common::Managers
