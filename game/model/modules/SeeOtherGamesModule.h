#pragma once
// The see-other-games link of the title screen.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class SeeOtherGamesModule : public ModelModule {
public:
    static std::string keyAndroidSOGURL() { return "android.seeothergames.url"; }
    static std::string keyiOSSOGURL() { return "ios.seeothergames.url"; }
    static std::string keyWebGLSOGURL() { return "webgl.seeothergames.url"; }
    static std::string keySOGEnabled() { return "seeothergames.enabled"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::string GetAndroidSOGURL() const;
    std::string GetiOSSOGURL() const;
    std::string GetWebGLSOGURL() const;
    bool IsSOGEnabled() const;
};

}  // namespace Common::Managers
