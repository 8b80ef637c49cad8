#pragma once
// The game's name on its servers and the base addresses of its services. The authored addresses sit
// under the reserved .invalid domain, so that a build nobody has configured sends nothing to anyone.
#include <string>

#include "game/core/Manager.h"

namespace Common::Managers {

class ConnectionInfoManager : public Manager {
public:
    bool simulateProductionURLsInEditor = false;
    std::string gameName = "repairshop";
    std::string devHomeURL = "https://stats-dev.repairshop.invalid/";
    std::string prodHomeURL = "https://stats.repairshop.invalid/";
    std::string devCrosspromoURL = "https://crosspromo-dev.repairshop.invalid/";
    std::string prodCrosspromoURL = "https://crosspromo.repairshop.invalid/";

    void Init() override;
    // The development address in a development build, the production one otherwise; always https.
    std::string homeURL() const;
    std::string crosspromoUrl() const;

    static std::string HttpToHttps(const std::string& url);
};

}  // namespace Common::Managers
