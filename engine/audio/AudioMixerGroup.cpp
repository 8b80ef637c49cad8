/*
 * Turns decibels into linear gain and multiplies gain and pitch recursively up the parent chain
 * until a group without a parent ends it.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace eng {

std::string AudioMixerGroup::path() const {
    return parentGroup ? parentGroup->path() + "/" + groupName : groupName;
}

float AudioMixerGroup::DecibelsToGain(float db) {
    if (db <= -80.0f) return 0.0f;
    // -20 dB gives 0.1, and +20 dB gives 10.
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = DecibelsToGain(volumeDb);
    return parentGroup ? gain * parentGroup->EffectiveGain() : gain;
}

float AudioMixerGroup::EffectivePitch() const {
    return parentGroup ? pitch * parentGroup->EffectivePitch() : pitch;
}

}  // namespace eng
