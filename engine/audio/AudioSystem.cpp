/*
 * Owns the OpenAL device and context and mirrors the fields of registered sources into OpenAL.
 * Clips are uploaded on first use by BufferFor, and Sync reapplies gain, pitch, looping and pan to
 * the sources that have an OpenAL id. With a loopback device nothing is heard or advanced until
 * samples are rendered, by EndFrame for the null output or by RenderLoopback on request. The
 * source and clip lists hold plain pointers, so both kinds of object must be taken off them before
 * they die.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
AudioSystem* current = nullptr;
constexpr float HALF_PI = 1.5707963f;
}  // namespace

AudioSystem::AudioSystem(AudioOutput output) : mode(output) {
    // Throwing here skips the destructor, so `current` keeps pointing at the first system.
    if (current != nullptr) throw std::logic_error("Only one eng::AudioSystem may exist at a time");
    current = this;
    bool opened = false;
    if (mode == AudioOutput::Device) {
        opened = OpenDevice();
        if (!opened) {
            Log::Warning("No sound device could be opened; playing to the null output");
            mode = AudioOutput::Null;
        }
    }
    // Reached for the null and manual outputs as well as after a failed device. If it fails, the
    // context stays null and available() is false, which makes Play return early.
    if (!opened && !OpenLoopback())
        Log::Error("OpenAL loopback rendering is not available; the game runs without sound");
}

AudioSystem::~AudioSystem() {
    // Zeroing the ids and flags matters as much as deleting: sources and clips that live on must
    // not use names of a destroyed context.
    for (auto* s : sources) {
        if (s->source != 0 && context != nullptr) alDeleteSources(1, &s->source);
        s->source = 0;
        s->registered = false;
    }
    // Buffers go after the sources, because OpenAL will not delete a buffer that is still attached
    // to one.
    for (auto* c : uploaded) {
        if (c->buffer != 0 && context != nullptr) alDeleteBuffers(1, &c->buffer);
        c->buffer = 0;
    }
    if (context != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context));
    }
    if (device != nullptr) alcCloseDevice(static_cast<ALCdevice*>(device));
    current = nullptr;
}

AudioSystem* AudioSystem::TryCurrent() {
    return current;
}

bool AudioSystem::OpenDevice() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (dev == nullptr) return false;
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (ctx == nullptr || alcMakeContextCurrent(ctx) == ALC_FALSE) {
        if (ctx != nullptr) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return false;
    }
    ALCint frequency = 0;
    alcGetIntegerv(dev, ALC_FREQUENCY, 1, &frequency);
    // Adopt the device's own rate, so that sampleRate() reports what is really played; the default
    // stays if the query gives nothing.
    if (frequency > 0) rate = frequency;
    device = dev;
    context = ctx;
    return true;
}

bool AudioSystem::OpenLoopback() {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || renderSamples == nullptr) return false;
    ALCdevice* dev = open(nullptr);
    if (dev == nullptr) return false;
    // Plain stereo without a limiter or HRTF, so that what is rendered is exactly the mix of the gains.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* ctx = alcCreateContext(dev, attributes);
    if (ctx == nullptr || alcMakeContextCurrent(ctx) == ALC_FALSE) {
        if (ctx != nullptr) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return false;
    }
    device = dev;
    context = ctx;
    // Start counting from now, or the first EndFrame would try to mix the time before this system
    // existed.
    if (auto* runtime = Runtime::TryCurrent()) renderedTime = runtime->time().unscaledTime;
    return true;
}

std::vector<float> AudioSystem::RenderLoopback(int frames) {
    std::vector<float> out;
    if (renderSamples == nullptr || frames <= 0) return out;
    Sync();
    // Two floats for each frame, left and right.
    out.resize(static_cast<std::size_t>(frames) * 2);
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples)(static_cast<ALCdevice*>(device), out.data(),
                                                            frames);
    return out;
}

void AudioSystem::EndFrame() {
    if (mode != AudioOutput::Null || renderSamples == nullptr) return;
    auto* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) return;
    // Mix as much as real time went by, so that sounds end when they would on a real device.
    const double now = runtime->time().unscaledTime;
    // At most one second is mixed per call. The product is cut to whole frames: 0.0101 s at 44100
    // Hz is 445.41, so 445 are rendered.
    const int frames = static_cast<int>(std::min(now - renderedTime, 1.0) * rate);
    if (frames <= 0) return;
    // Advance by what was mixed rather than to `now`, so that the cut fraction is carried into the
    // next call and the sound does not drift behind.
    renderedTime += static_cast<double>(frames) / rate;
    // Drop any backlog beyond one second. After a 3 s stall from time 0, one second is mixed,
    // renderedTime becomes 1 and is then lifted to 2.
    if (renderedTime < now - 1.0) renderedTime = now - 1.0;
    scratch.resize(static_cast<std::size_t>(frames) * 2);
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples)(static_cast<ALCdevice*>(device), scratch.data(),
                                                            frames);
}

void AudioSystem::Sync() {
    if (context == nullptr) return;
    // The global volume sits on the listener, where OpenAL multiplies it into every source, so
    // Apply leaves it out.
    alListenerf(AL_GAIN, AudioListener::volume());
    for (auto* s : sources)
        if (s->source != 0) Apply(*s);
}

void AudioSystem::Apply(AudioSource& s) {
    float gain = std::max(0.0f, s.volume);
    float pitch = s.pitch;
    if (s.outputAudioMixerGroup) {
        gain *= s.outputAudioMixerGroup->EffectiveGain();
        pitch *= s.outputAudioMixerGroup->EffectivePitch();
    }
    const ALuint id = s.source;
    alSourcef(id, AL_GAIN, gain);
    // Clamped after the group pitches are multiplied in, since OpenAL accepts only positive pitch;
    // a product of 0 plays at 0.01.
    alSourcef(id, AL_PITCH, std::clamp(pitch, 0.01f, 10.0f));
    alSourcei(id, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // The clamp also keeps the square root for the mono position real: pan 0.6 gives x 0.6 and z
    // -0.8.
    const float pan = std::clamp(s.panStereo, -1.0f, 1.0f);
    if (s.clip && s.clip->channels() == 2) {
        // Both channels turn together toward the side; at +-1 they meet there.
        const float shift = pan * HALF_PI;
        // Angles are in radians, counter-clockwise positive. Pan 0 puts left at 30 and right at
        // -30 degrees; pan 0.5 shifts both by 45, to -15 and -75.
        const ALfloat angles[2] = {std::clamp(HALF_PI / 3 - shift, -HALF_PI, HALF_PI),
                                   std::clamp(-HALF_PI / 3 - shift, -HALF_PI, HALF_PI)};
        alSourcefv(id, AL_STEREO_ANGLES, angles);
    } else {
        // A point on the unit circle around the listener, left to right; no distance attenuation.
        alSource3f(id, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
    }
}

unsigned AudioSystem::BufferFor(AudioClip& clip) {
    if (clip.buffer != 0) return clip.buffer;
    ALuint id = 0;
    // Clears any older error, so that the check below judges this upload alone.
    alGetError();
    alGenBuffers(1, &id);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, clip.pcm.data(), static_cast<ALsizei>(clip.pcm.size() * sizeof(std::int16_t)),
                 clip.frequency());
    // On failure clip.buffer stays 0, so a later Play tries the upload again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Error("Audio clip " + clip.name() + " could not be uploaded");
        return 0;
    }
    clip.buffer = id;
    uploaded.push_back(&clip);
    return id;
}

void AudioSystem::ReleaseBuffer(AudioClip& clip) {
    if (clip.buffer != 0 && context != nullptr) {
        // A source still holding the buffer would keep it; detach it first.
        for (auto* s : sources)
            if (s->source != 0 && s->clip.get() == &clip) {
                alSourceStop(s->source);
                alSourcei(s->source, AL_BUFFER, 0);
            }
        alDeleteBuffers(1, &clip.buffer);
    }
    clip.buffer = 0;
    // Forget the pointer too, or the destructor would reach into a clip that may be gone.
    std::erase(uploaded, &clip);
}

void AudioSystem::Register(AudioSource* source) {
    // Play registers on each call, so the flag is what keeps a source from being listed twice.
    if (source->registered) return;
    sources.push_back(source);
    source->registered = true;
}

void AudioSystem::Unregister(AudioSource* source) {
    if (source->source != 0 && context != nullptr) {
        alSourceStop(source->source);
        alDeleteSources(1, &source->source);
    }
    // With the id back at 0, a later Play registers the source again and makes a new OpenAL
    // source.
    source->source = 0;
    source->registered = false;
    std::erase(sources, source);
}

}  // namespace eng
