#pragma once
// One group of an AudioMixer: a volume in decibels and a pitch, both multiplied down the chain of
// parent groups into every audio source whose output is this group.
#include <memory>
#include <string>

namespace eng {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : groupName(std::move(name)), parentGroup(std::move(parent)) {}

    const std::string& name() const { return groupName; }
    // "Master/UI" style: the names from the top group down.
    std::string path() const;
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parentGroup; }

    float volumeDb = 0;  // -80 dB and below is silence
    float pitch = 1;

    // Linear gain and pitch of this group and all its parents.
    float EffectiveGain() const;
    float EffectivePitch() const;

    static float DecibelsToGain(float db);

private:
    std::string groupName;
    std::shared_ptr<AudioMixerGroup> parentGroup;
};

}  // namespace eng
