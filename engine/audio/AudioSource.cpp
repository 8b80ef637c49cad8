/*
 * Ties a component to the audio system: it registers on waking or playing, makes its OpenAL source
 * lazily and leaves freeing it to Unregister. The system is looked up again through TryCurrent
 * before OpenAL is touched, so a source may outlive the system.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

AudioSource::~AudioSource() {
    if (registered)
        if (auto* audio = AudioSystem::TryCurrent()) audio->Unregister(this);
}

void AudioSource::Awake() {
    if (auto* audio = AudioSystem::TryCurrent()) audio->Register(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (auto* audio = AudioSystem::TryCurrent()) audio->Unregister(this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on " + gameObject()->GetName());
        return;
    }
    auto* audio = AudioSystem::TryCurrent();
    if (audio == nullptr || !audio->available() || !clip) return;
    const ALuint buffer = audio->BufferFor(*clip);
    if (buffer == 0) return;
    audio->Register(this);
    if (source == 0) {
        alGenSources(1, &source);
        // Relative to the listener and without rolloff, the position set in Apply pans the sound
        // but does not fade it.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // OpenAL refuses a new buffer on a playing source, so stop first; Apply precedes the start so
    // that playback begins with current settings.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    audio->Apply(*this);
    alSourcePlay(source);
}

void AudioSource::Stop() {
    if (source != 0 && AudioSystem::TryCurrent() != nullptr) alSourceStop(source);
}

bool AudioSource::isPlaying() const {
    if (source == 0 || AudioSystem::TryCurrent() == nullptr) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace eng
