/*
 * Copies non-empty environment variables over the connection fields, each on its own, so an unset
 * one leaves its field alone. The certificate file goes to the running web client instead of the
 * manager.
 */
#include "game/model/ConnectionInfoOverrides.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "game/model/ConnectionInfoManager.h"

namespace Common::Managers {

namespace {
// Unset and empty both become null, so one test at the call covers both. The text belongs to the
// environment and must not be freed.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}
}  // namespace

void ConnectionInfoOverrides::Apply(ConnectionInfoManager& info) {
    if (!eng::Device::isDevelopmentBuild()) return;
    if (const char* name = Variable("REPAIRSHOP_GAME_NAME")) info.gameName = name;
    if (const char* url = Variable("REPAIRSHOP_HOME_URL")) {
        // Both fields get the address, so the build type homeURL() checks makes no difference.
        info.devHomeURL = url;
        info.prodHomeURL = url;
        eng::Log::Info(std::string("home address from REPAIRSHOP_HOME_URL: ") + url);
    }
    if (const char* url = Variable("REPAIRSHOP_CROSSPROMO_URL")) {
        info.devCrosspromoURL = url;
        info.prodCrosspromoURL = url;
    }
    if (const char* file = Variable("REPAIRSHOP_CA_FILE")) {
        // Without a runtime or a web client the variable is ignored and start-up goes on.
        auto* runtime = eng::Runtime::TryCurrent();
        if (auto* http = runtime != nullptr ? runtime->GetService<eng::Http>() : nullptr)
            http->SetCaFile(file);
    }
}

}  // namespace Common::Managers
