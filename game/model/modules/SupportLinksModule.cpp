/*
 * Describes the two support addresses with empty defaults and reads them back from the settings; a
 * getter hands on the stored text without checking its form.
 */
#include "game/model/modules/SupportLinksModule.h"

namespace Common::Managers {

void SupportLinksModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    descriptions.AddDescription(keyPrivacyPolicyURL(), std::string());
    descriptions.AddDescription(keyContactURL(), std::string());
}

std::string SupportLinksModule::GetPrivacyPolicyURL() const {
    return settings().GetString(keyPrivacyPolicyURL());
}

std::string SupportLinksModule::GetContactURL() const {
    return settings().GetString(keyContactURL());
}

}  // namespace Common::Managers
