/*
 * PlaySound borrows a source from the queue, copies the record onto it and starts it; FixedUpdate
 * later returns the finished ones. The order matters, because the queue treats a source that is
 * not playing as finished. Sound on or off acts on the global listener, while the master pitch
 * acts on the mixer.
 */
#include "game/audio/common/SoundsManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/common/Sound.h"

namespace Common::Audio {

void SoundsManager::Init() {
    if (!mixer || !masterMixerGroup)
        eng::Log::Error("No mixer or master mixer group set in SoundsManagerBehaviour!");
    soundsQueue.Init(gameObject());
}

void SoundsManager::PlaySound(const Sound& config) {
    if (!config.clip) return;
    eng::AudioSource* source = soundsQueue.Take();
    // The queue has nothing to lend when its pool is empty and its owner object is gone.
    if (source == nullptr) return;
    Apply(config, *source);
    source->Play();
}

float SoundsManager::PitchFor(const Sound& config) {
    if (config.randomizePitch == 0) return config.pitch;
    // The spread is centred on the pitch: pitch 1 with randomizePitch 0.2 starts at 0.9 and adds 0
    // to 0.2, giving 0.9 to 1.1.
    return config.pitch - config.randomizePitch / 2 + eng::Random::Range(0.0f, config.randomizePitch);
}

// Sources are reused, so each of these fields is set on every play; one left out would carry over
// from the previous sound.
void SoundsManager::Apply(const Sound& config, eng::AudioSource& source) {
    source.clip = config.clip;
    source.panStereo = config.panStereo;
    source.outputAudioMixerGroup = config.mixerGroup;
    source.volume = config.volume;
    source.pitch = PitchFor(config);
    source.loop = false;
}

bool SoundsManager::IsPlayingClip(const std::shared_ptr<eng::AudioClip>& clip) const {
    return soundsQueue.IsPlayingClip(clip.get());
}

void SoundsManager::FixedUpdate() {
    soundsQueue.ReturnFinished();
}

bool SoundsManager::soundEnabled() const {
    return eng::AudioListener::volume() > 0;
}

void SoundsManager::SetSoundEnabled(bool enabled) {
    eng::AudioListener::SetVolume(enabled ? 1.0f : 0.0f);
}

float SoundsManager::masterPitch() const {
    // GetFloat is skipped without a mixer, so this is the neutral pitch returned then.
    float value = 1;
    if (mixer) mixer->GetFloat("masterPitch", value);
    return value;
}

void SoundsManager::SetMasterPitch(float pitch) {
    if (mixer) mixer->SetFloat("masterPitch", pitch);
}

}  // namespace Common::Audio
