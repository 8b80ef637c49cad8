#pragma once
// One campaign as the cross-promotion server sends it: the picture (once downloaded), the link,
// how long the icon stays, and the campaign's ids.
#include <limits>
#include <memory>
#include <string>

namespace eng {
class Texture2D;
}

namespace KorCommon::Crosspromo {

struct CrosspromoDefinition {
    std::shared_ptr<eng::Texture2D> texture;
    std::string textureUrl;
    std::string clickUrl;
    float duration = std::numeric_limits<float>::max();  // seconds
    std::string campaignId;
    std::string bannerId;

    // A picture and a link: only then is the campaign shown.
    bool IsValid() const { return texture != nullptr && !clickUrl.empty(); }
    std::string ToString() const;
};

}  // namespace KorCommon::Crosspromo
