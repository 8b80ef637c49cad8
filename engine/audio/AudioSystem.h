#pragma once
// The audio service on OpenAL Soft. Output goes to the system's sound device or, when headless or when
// no device opens, to a null output: a loopback device that the engine renders into a scratch buffer
// every frame, so that sounds start, play and end in time without a sound card. Tests use the manual
// loopback output and read the rendered samples.
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"

namespace eng {

class AudioClip;
class AudioSource;

enum class AudioOutput {
    Device,          // the system device, or the null output if it does not open
    Null,            // rendered and discarded by the engine each frame
    ManualLoopback,  // rendered only by RenderLoopback
};

class AudioSystem final : public Subsystem {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* TryCurrent();

    // The output actually in use (Device falls back to Null).
    AudioOutput output() const { return mode; }
    bool available() const { return context != nullptr; }
    int sampleRate() const { return rate; }

    // Loopback outputs: applies the current source settings, then mixes `frames` stereo frames
    // (interleaved left, right).
    std::vector<float> RenderLoopback(int frames);

    // Pushes volumes, pitches and pans of every source to OpenAL (the engine does it every frame).
    void Sync();
    void Render() override { Sync(); }
    void EndFrame() override;

private:
    friend class AudioSource;
    friend class AudioClip;
    bool OpenDevice();
    bool OpenLoopback();
    unsigned BufferFor(AudioClip& clip);
    void ReleaseBuffer(AudioClip& clip);
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Apply(AudioSource& source);

    AudioOutput mode;
    void* device = nullptr;
    void* context = nullptr;
    void* renderSamples = nullptr;  // alcRenderSamplesSOFT
    int rate = 44100;
    double renderedTime = 0;  // null output: real time already mixed
    std::vector<AudioSource*> sources;
    std::vector<AudioClip*> uploaded;
    std::vector<float> scratch;
};

}  // namespace eng
