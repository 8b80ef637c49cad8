/*
 * Holds one process-wide volume, starting at 1; negative values are stored as 0.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace eng {

namespace {
float listenerVolume = 1.0f;
}

float AudioListener::volume() {
    return listenerVolume;
}
void AudioListener::SetVolume(float value) {
    listenerVolume = std::max(0.0f, value);
}

}  // namespace eng
