#pragma once
// Plays one-shot, non-spatial sounds through a pool of audio sources on its own scene object, and
// holds the mixer that the other audio managers adjust.
#include <memory>

#include "game/audio/common/SoundsQueue.h"
#include "game/core/Manager.h"

namespace eng {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace eng

namespace Common::Audio {

class Sound;

class SoundsManager : public Common::Managers::Manager {
public:
    void Init() override;

    // A record without clip is ignored.
    void PlaySound(const Sound& config);
    // A pooled source that was started and not yet returned holds the clip.
    bool IsPlayingClip(const std::shared_ptr<eng::AudioClip>& clip) const;

    // The global listener volume is above 0; setting it switches between 1 and 0.
    bool soundEnabled() const;
    void SetSoundEnabled(bool enabled);
    // The mixer's exposed "masterPitch"; 1 without a mixer.
    float masterPitch() const;
    void SetMasterPitch(float pitch);

    std::shared_ptr<eng::AudioMixer> mixer;
    std::shared_ptr<eng::AudioMixerGroup> masterMixerGroup;
    SoundsQueue soundsQueue;

    // The pitch a record gives: its pitch, spread at random over randomizePitch.
    static float PitchFor(const Sound& config);

protected:
    void FixedUpdate() override;

private:
    static void Apply(const Sound& config, eng::AudioSource& source);
};

}  // namespace Common::Audio
