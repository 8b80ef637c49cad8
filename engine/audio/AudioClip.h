#pragma once
// Sound samples, loaded from a WAV or Ogg Vorbis file or made from generated samples, shared by every
// audio source that plays them. Kept as 16-bit PCM; the audio system uploads them on first play.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Interleaved samples in -1..1; channels 1 or 2.
    static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& samples,
                                             int channels, int frequency);
    // A WAV (PCM 8/16/24/32-bit or 32-bit float) or Ogg Vorbis file, told apart by its first bytes.
    // A missing or damaged file is logged as an error and gives null.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string_view bytes);

    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    // Sample frames (one sample per channel).
    int samples() const { return static_cast<int>(pcm.size() / static_cast<std::size_t>(channelCount)); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate); }
    const std::vector<std::int16_t>& data() const { return pcm; }

private:
    friend class AudioSystem;
    std::string clipName;
    std::vector<std::int16_t> pcm;
    int channelCount;
    int sampleRate;
    unsigned buffer = 0;  // the OpenAL buffer, once uploaded
};

}  // namespace eng
