#pragma once
// A reactor that plays its authored sound from its own position when something makes it react.
#include "engine/core/Behaviour.h"
#include "game/audio/common/Sound.h"

namespace Common::Audio {

class PlaySoundReactor : public eng::Behaviour {
public:
    void React();

    Sound soundConfig;
    // Authored but unused: the record's own volume and pan sources decide.
    bool calculatePanStereo = true;
    bool calculateVolumeFromDistance = true;
    float maxDistance = 150.0f;
};

}  // namespace Common::Audio
