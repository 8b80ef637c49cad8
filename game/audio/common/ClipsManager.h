#pragma once
// Clips by name for the shared widgets: all of "Audio/" at start-up, or each on its first request.
#include <map>
#include <memory>
#include <string>

#include "game/core/Manager.h"

namespace eng {
class AudioClip;
}

namespace Common::Audio {

class ClipsManager : public Common::Managers::Manager {
public:
    void Init() override;
    // Null, with a warning, when no clip of that name exists.
    std::shared_ptr<eng::AudioClip> GetClipFor(const std::string& clipName);

    std::map<std::string, std::shared_ptr<eng::AudioClip>> pairs;
    bool loadAllClipsOnInit = true;
};

}  // namespace Common::Audio
