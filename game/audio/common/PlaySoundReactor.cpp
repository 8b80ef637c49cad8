/*
 * The transform is passed along, but its position matters only if the record takes volume or pan
 * from POSITION.
 */
#include "game/audio/common/PlaySoundReactor.h"

namespace Common::Audio {

void PlaySoundReactor::React() {
    soundConfig.Play(transform());
}

}  // namespace Common::Audio
