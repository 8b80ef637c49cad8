#pragma once
// The clips of the game's sounds, loaded once from "Audio/" + the sound's lower-case name.
#include <map>
#include <memory>

#include "game/audio/GameSound.h"
#include "game/core/Manager.h"

namespace eng {
class AudioClip;
}

namespace Gameplay::Audio {

class ClipsManager : public Common::Managers::Manager {
public:
    void Init() override;
    // Null, with a warning, when the sound has no clip.
    std::shared_ptr<eng::AudioClip> GetClipFor(GameSound sound) const;

    std::map<GameSound, std::shared_ptr<eng::AudioClip>> pairs;
};

}  // namespace Gameplay::Audio
