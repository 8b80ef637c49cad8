/*
 * Declares an empty text for each entry of DAYS; asking for another day, such as 2, throws unless
 * the settings hold that key.
 */
#include "game/model/modules/RetentionNotificationsTextsModule.h"

namespace Common::Managers {

void RetentionNotificationsTextsModule::FillModelDescription(Common::Model::ModelDescription& d) {
    for (int days : DAYS) d.AddDescription(keyRetentionText(days), std::string());
}

std::string RetentionNotificationsTextsModule::GetRetentionText(int days) const {
    return settings().GetString(keyRetentionText(days));
}

}  // namespace Common::Managers
