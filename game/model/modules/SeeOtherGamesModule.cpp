/*
 * Declares the addresses and their switch, and picks one address at random from a setting that may
 * list several. GetSOGURL takes the Android text, splits it with ParseMultiURL and draws one
 * piece, anew on each call. It does not look at the switch.
 */
#include "game/model/modules/SeeOtherGamesModule.h"

#include "engine/core/Random.h"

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

std::string SeeOtherGamesModule::GetSOGURL() const {
    const auto urls = ParseMultiURL(GetAndroidSOGURL());
    // The default text is empty and yields no pieces, which would leave nothing to index below.
    if (urls.empty()) return {};
    // Relies on the upper bound being exclusive: two pieces have indexes 0 and 1.
    return urls[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(urls.size())))];
}

std::vector<std::string> SeeOtherGamesModule::ParseMultiURL(const std::string& url) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : url) {
        if (c == ' ' || c == '\t' || c == '\n') {
            // Repeated or leading separators add no empty pieces.
            if (!piece.empty()) pieces.push_back(std::move(piece));
            // Needed because a moved-from string has no specified content.
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Saves the last piece when no separator follows it.
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

}  // namespace Common::Managers
