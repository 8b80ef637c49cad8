/*
 * Settles the game's server addresses at start and hands them out as https. Init applies the
 * environment overrides before it checks for empty values, so the check judges the final ones. The
 * getters choose by build type on each call and leave the stored fields as authored or overridden.
 */
#include "game/model/ConnectionInfoManager.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "game/model/ConnectionInfoOverrides.h"

namespace Common::Managers {

void ConnectionInfoManager::Init() {
    ConnectionInfoOverrides::Apply(*this);
    if (gameName.empty() || devHomeURL.empty() || prodHomeURL.empty())
        throw std::runtime_error("gameName and URLs in ConnectionInfoManager cannot be empty!");
}

std::string ConnectionInfoManager::homeURL() const {
    return HttpToHttps(eng::Application::isDevelopmentBuild() ? devHomeURL : prodHomeURL);
}

std::string ConnectionInfoManager::crosspromoUrl() const {
    return HttpToHttps(eng::Application::isDevelopmentBuild() ? devCrosspromoURL : prodCrosspromoURL);
}

std::string ConnectionInfoManager::HttpToHttps(const std::string& url) {
    // Such a text must skip the loop, which would turn "https" into "httpss".
    if (url.find("https") != std::string::npos) return url;
    std::string out;
    out.reserve(url.size() + 8);
    for (std::size_t i = 0; i < url.size();) {
        // Near the end compare sees only the characters left, so a short tail is unequal and is
        // copied.
        if (url.compare(i, 4, "http") == 0) {
            out += "https";
            i += 4;
        } else {
            out += url[i++];
        }
    }
    return out;
}

}  // namespace Common::Managers
