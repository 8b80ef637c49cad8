/*
 * Declares two links, each as an address with its own switch, and reads them back without
 * combining the two.
 */
#include "game/model/modules/FBFanpageModule.h"

namespace Common::Managers {

void FBFanpageModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    // Both addresses start out equal but have separate keys, so one can change without the other.
    descriptions.AddDescription(keyFBURL(), std::string(FAN_PAGE_URL));
    descriptions.AddDescription(keyFBLinkEnabled(), true);
    descriptions.AddDescription(keyFBTitleURL(), std::string(FAN_PAGE_URL));
    // GetFBTitleURL still returns the address while this is off.
    descriptions.AddDescription(keyFBLinkTitleEnabled(), false);
}

std::string FBFanpageModule::GetFBURL() const {
    return settings().GetString(keyFBURL());
}

bool FBFanpageModule::IsFBLinkEnabled() const {
    return settings().GetBool(keyFBLinkEnabled());
}

std::string FBFanpageModule::GetFBTitleURL() const {
    return settings().GetString(keyFBTitleURL());
}

bool FBFanpageModule::IsFBLinkTitleEnabled() const {
    return settings().GetBool(keyFBLinkTitleEnabled());
}

}  // namespace Common::Managers
