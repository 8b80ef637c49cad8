#pragma once
// Plays one clip without position: volume, pitch, stereo pan (-1 left .. +1 right) and an output mixer
// group whose volume and pitch multiply in. Play and Stop return at once; the sound plays on the audio
// system's mixing thread. Disabling the source or deactivating its object stops it.
#include <memory>

#include "engine/core/Behaviour.h"

namespace eng {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // null: straight to the listener
    float volume = 1;
    float pitch = 1;
    float panStereo = 0;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;

    ~AudioSource() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    unsigned source = 0;  // the OpenAL source, made on first play
    bool registered = false;
};

}  // namespace eng
