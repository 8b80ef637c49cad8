#pragma once
// A small additive synthesizer for the game's sound effects and music: voices made of partials with
// an attack/decay/release envelope and an optional pitch glide, filtered noise bursts, and a few
// whole-buffer steps (filters, levels, edge fades). Mono, deterministic: the same call gives the same
// samples on every run and platform.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class AudioClip;
}

namespace content::audio {

class Synth {
public:
    struct Partial {
        float ratio = 1;       // of the voice's frequency
        float amp = 1;         // relative
        float decayScale = 1;  // <1 dies away faster than the voice
    };
    struct Voice {
        float start = 0;   // seconds
        float length = 0;  // seconds, release included
        float freq = 440;
        float freqEnd = 0;  // 0: no glide; else an exponential glide over the length
        float amp = 0.5f;
        std::vector<Partial> partials{{1, 1, 1}};
        float attack = 0.004f;
        float decay = 0;  // time constant in seconds; 0 holds the level until the release
        float release = 0.02f;
        float vibratoHz = 0;
        float vibratoDepth = 0;  // fraction of the frequency
    };
    struct Noise {
        float start = 0;
        float length = 0;
        float amp = 0.3f;
        float attack = 0.002f;
        float decay = 0;  // 0: held until the release
        float release = 0.02f;
        // Band-pass centre, glided exponentially from centre to centreEnd; 0 leaves the noise white.
        float centre = 0;
        float centreEnd = 0;
        float q = 0.7f;
    };

    Synth(int sampleRate, float seconds, std::uint32_t seed = 1);

    int sampleRate() const { return rate; }
    std::vector<float>& samples() { return data; }
    const std::vector<float>& samples() const { return data; }

    void Add(const Voice& voice);
    void Add(const Noise& noise);
    // Sums another buffer of the same rate in at a time offset; samples past the end wrap to the
    // start when wrap is set (for loops whose last notes ring into the first bar).
    void Mix(const std::vector<float>& other, float start, float gain, bool wrap = false);

    void LowPass(float hz);
    void HighPass(float hz);
    // Soft saturation for a little grit; drive 1 is gentle.
    void Saturate(float drive);
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    // Scales so that the largest sample has this magnitude.
    void NormalizePeak(float peak);

    float Peak() const;
    float Rms() const;

    std::shared_ptr<eng::AudioClip> ToClip(std::string name) const;

    // A uniform draw in [-1, 1] from the synth's own stream.
    float NextNoise();
    // A uniform draw in [0, 1).
    float NextUnit();

    static float Sine(double phase);  // phase in turns

private:
    std::vector<float> RenderVoice(const Voice& v, int skipped, int count) const;

    int rate;
    std::vector<float> data;
    std::uint32_t state;
    std::vector<std::pair<Voice, std::vector<float>>> rendered;  // each sound drawn so far, before its level
};

}  // namespace content::audio
