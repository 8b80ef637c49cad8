/*
 * Turns a campaign into one line of text for the log, leaving out the texture size while no
 * picture has been loaded.
 */
#include "game/crosspromo/CrosspromoDefinition.h"

#include "engine/render/Texture2D.h"

namespace KorCommon::Crosspromo {

std::string CrosspromoDefinition::ToString() const {
    std::string out;
    if (texture)
        out +=
            "texture size: " + std::to_string(texture->width()) + " / " + std::to_string(texture->height());
    return out + " url: " + clickUrl + " duration: " + std::to_string(duration) +
           " crosspromoId: " + campaignId + " bannerId: " + bannerId;
}

}  // namespace KorCommon::Crosspromo
