#pragma once
// The see-other-games link of the title screen.
#include <cstdint>
#include <string>
#include <vector>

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
    // One of the Android addresses, picked at random; empty when the setting holds none.
    std::string GetSOGURL() const;
    // The addresses of a setting, split at spaces, tabs and line feeds.
    static std::vector<std::string> ParseMultiURL(const std::string& url);
};

}  // namespace Common::Managers
