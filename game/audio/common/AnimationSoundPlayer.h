#pragma once
// Receives animation events: an event whose object is an audio clip plays that clip with the
// authored sound settings, without a position.
#include <any>

#include "engine/core/Behaviour.h"
#include "game/audio/common/Sound.h"

namespace Common::Audio {

class AnimationSoundPlayer : public eng::Behaviour {
public:
    // The event's object parameter; anything but a std::shared_ptr<eng::AudioClip> is ignored.
    void Play(const std::any& objectReferenceParameter);

    Sound soundConfig;
};

}  // namespace Common::Audio
