#include "game/model/modules/SeeOtherGamesModule.h"

namespace Common::Managers {

void SeeOtherGamesModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    descriptions.AddDescription(keyAndroidSOGURL(), std::string());
    descriptions.AddDescription(keyiOSSOGURL(), std::string());
    descriptions.AddDescription(keyWebGLSOGURL(), std::string());
    descriptions.AddDescription(keySOGEnabled(), false);
}

std::string SeeOtherGamesModule::GetAndroidSOGURL() const {
    return settings().GetString(keyAndroidSOGURL());
}

std::string SeeOtherGamesModule::GetiOSSOGURL() const {
    return settings().GetString(keyiOSSOGURL());
}

std::string SeeOtherGamesModule::GetWebGLSOGURL() const {
    return settings().GetString(keyWebGLSOGURL());
}

bool SeeOtherGamesModule::IsSOGEnabled() const {
    return settings().GetBool(keySOGEnabled());
}

}  // namespace Common::Managers
