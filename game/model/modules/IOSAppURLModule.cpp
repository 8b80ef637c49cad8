/*
 * Declares one text key that is empty by default, so callers must be ready for an empty address.
 */
#include "game/model/modules/IOSAppURLModule.h"

namespace Common::Managers {

void IOSAppURLModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    descriptions.AddDescription(keyiOSAppURL(), std::string());
}

std::string IOSAppURLModule::GetiOSAppURL() const {
    return settings().GetString(keyiOSAppURL());
}

}  // namespace Common::Managers
