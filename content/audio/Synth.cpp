/*
 * Turns voices and noise bursts into samples summed in one buffer, then reshapes that buffer in
 * place. Each Add call works out its sample range from seconds and drops what falls outside. Sums
 * are not clipped, so the level is left to Saturate and NormalizePeak. A voice is drawn once and
 * kept for repeats, while each noise burst takes fresh values from the random state and so depends
 * on the draws before it. Filters, fades and levels act only on what has been added so far.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace content::audio {

namespace {
constexpr int TABLE_SIZE = 4096;
// One sine cycle, filled on first use. The extra last entry closes the cycle, so Sine can read
// entry i + 1 when i is 4095.
const std::array<float, TABLE_SIZE + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, TABLE_SIZE + 1> t{};
        for (int i = 0; i <= TABLE_SIZE; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / TABLE_SIZE));
        return t;
    }();
    return table;
}

// Linear attack, exponential decay (or a held level), linear release at the end.
float Envelope(float t, float length, float attack, float decay, float release) {
    if (t < 0 || t >= length) return 0;
    // Testing the attack first means an attack of 0 is never divided by. With attack 0.001, decay
    // 0.035 and t at 0.036 the level is exp(-1), about 0.37.
    float level = t < attack ? t / attack : (decay > 0 ? std::exp(-(t - attack) / decay) : 1.0f);
    const float untilEnd = length - t;
    // Scales whatever level the decay has reached, so the sound ends without a step. A release
    // longer than the sound acts from its first sample.
    if (release > 0 && untilEnd < release) level *= untilEnd / release;
    return level;
}

// Rounds because float seconds often fall just short: 0.7f times 44100 is slightly under 30870,
// and cutting the fraction off would lose a sample.
int ToIndex(float seconds, int rate) {
    return static_cast<int>(std::lround(static_cast<double>(seconds) * rate));
}
}  // namespace

// A seed of 0 is swapped for a nonzero one, because xorshift can never leave the state 0. A
// negative duration gives an empty buffer.
Synth::Synth(int sampleRate, float seconds, std::uint32_t seed)
    : rate(sampleRate),
      data(static_cast<std::size_t>(std::max(0, ToIndex(seconds, sampleRate)))),
      state(seed == 0 ? 0x9E3779B9u : seed) {}

float Synth::Sine(double phase) {
    // Wraps the phase into one turn, negative ones too: 2.25 and -0.75 both land on entry 1024,
    // where the sine is 1.
    const double turns = phase - std::floor(phase);
    const double pos = turns * TABLE_SIZE;
    const int i = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i);
    const auto& t = SineTable();
    return t[static_cast<std::size_t>(i)] +
           (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]) * frac;
}

float Synth::NextUnit() {
    // xorshift32: small, fast and the same everywhere.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits divided by 2 to the 24th fit a float exactly, so the largest draw stays
    // below 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
}

float Synth::NextNoise() {
    return NextUnit() * 2.0f - 1.0f;
}

namespace {
// Everything but where a voice starts and how loud it is: two such voices make the same samples.
bool SameSound(const Synth::Voice& a, const Synth::Voice& b) {
    // Compares exactly, without tolerance. A new Voice field that changes the sound must be added
    // here, or Add would reuse samples drawn with another value of it.
    if (a.length != b.length || a.freq != b.freq || a.freqEnd != b.freqEnd || a.attack != b.attack ||
        a.decay != b.decay || a.release != b.release || a.vibratoHz != b.vibratoHz ||
        a.vibratoDepth != b.vibratoDepth || a.partials.size() != b.partials.size())
        return false;
    for (std::size_t k = 0; k < a.partials.size(); ++k) {
        const auto &p = a.partials[k], &q = b.partials[k];
        if (p.ratio != q.ratio || p.amp != q.amp || p.decayScale != q.decayScale) return false;
    }
    return true;
}
}  // namespace

// The voice's samples before its level, from its start, `count` of them; the phases start at zero
// on the first sample drawn.
std::vector<float> Synth::RenderVoice(const Voice& v, int skipped, int count) const {
    const double dt = 1.0 / rate;
    const bool glide = v.freqEnd > 0 && v.freqEnd != v.freq;
    // The pitch moves by equal ratios in equal times: from 110 to 55 Hz over 0.18 s it passes 77.8
    // Hz at the midpoint.
    const double glideRate = glide ? std::log(static_cast<double>(v.freqEnd) / v.freq) / v.length : 0;
    const float nyquist = 0.45f * static_cast<float>(rate);
    std::vector<double> phases(v.partials.size(), 0.0);
    std::vector<float> out(static_cast<std::size_t>(std::max(0, count)));
    // Time counts from the voice's true start even when samples are skipped, so a cut voice comes
    // in partway through its envelope and glide. The skipped slots stay 0.
    for (int n = skipped; n < count; ++n) {
        const float t = static_cast<float>(n * dt);
        double f = glide ? v.freq * std::exp(glideRate * t) : v.freq;
        if (v.vibratoDepth > 0) f *= 1.0 + v.vibratoDepth * Sine(v.vibratoHz * t);
        float sum = 0;
        for (std::size_t k = 0; k < v.partials.size(); ++k) {
            const Partial& p = v.partials[k];
            const double pf = f * p.ratio;
            // The phase adds up step by step, since f times t would give the wrong pitch while f
            // is changing. It advances even for a partial too high to be heard, which keeps its
            // place if it glides back into range.
            phases[k] += pf * dt;
            if (pf >= nyquist) continue;  // would alias into a harsh whistle
            // A voice without decay holds all its partials, so decayScale counts only when decay
            // is above 0.
            const float decay = v.decay > 0 ? v.decay * p.decayScale : 0;
            sum += p.amp * Envelope(t, v.length, v.attack, decay, v.release) * Sine(phases[k]);
        }
        out[static_cast<std::size_t>(n)] = sum;
    }
    return out;
}

void Synth::Add(const Voice& v) {
    const int first = ToIndex(v.start, rate);
    const int count = ToIndex(v.length, rate);
    const int size = static_cast<int>(data.size());
    if (first < 0) {
        // Cut at the buffer's start: drawn from the first sample inside, on its own.
        const std::vector<float> sums = RenderVoice(v, -first, count);
        for (int n = -first; n < count && first + n < size; ++n)
            data[static_cast<std::size_t>(first + n)] += v.amp * sums[static_cast<std::size_t>(n)];
        return;
    }
    // A tune plays the same notes again and again (its sections repeat): each sound is drawn once.
    const std::vector<float>* sums = nullptr;
    for (const auto& [voice, samples] : rendered)
        if (SameSound(voice, v)) sums = &samples;
    // Storing a voice can move the earlier entries in memory, so this pointer is good only until
    // the next one is stored and must not outlive the call.
    if (sums == nullptr) sums = &rendered.emplace_back(v, RenderVoice(v, 0, count)).second;
    for (int n = 0; n < count && first + n < size; ++n)
        data[static_cast<std::size_t>(first + n)] += v.amp * (*sums)[static_cast<std::size_t>(n)];
}

void Synth::Add(const Noise& nz) {
    const int first = ToIndex(nz.start, rate);
    const int count = ToIndex(nz.length, rate);
    const bool filtered = nz.centre > 0;
    const float centreEnd = nz.centreEnd > 0 ? nz.centreEnd : nz.centre;
    // An unset centreEnd makes the ratio 1 and the sweep 0, which holds the centre still.
    const double sweep = filtered ? std::log(static_cast<double>(centreEnd) / nz.centre) / nz.length : 0;
    // State-variable band-pass (trapezoidal form: stable for any centre below Nyquist).
    double ic1 = 0, ic2 = 0;
    const double k = 1.0 / std::max(0.1f, nz.q);
    for (int n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / rate;
        // Drawn before the range check below, so a burst hanging over the buffer's edge uses up as
        // many values as a whole one and later noise does not change.
        float x = NextNoise();
        if (filtered) {
            // The cap keeps tan away from half the sample rate, where it grows without limit. At
            // 44100 the centre stops at 19845 Hz.
            const double fc = std::min(nz.centre * std::exp(sweep * t), 0.45 * rate);
            const double g = std::tan(std::numbers::pi * fc / rate);
            const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
            const double v3 = x - ic2;
            const double v1 = a1 * ic1 + a2 * v3;
            const double v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2 * v1 - ic1;
            ic2 = 2 * v2 - ic2;
            x = static_cast<float>(v1 * k);  // unity gain at the centre
        }
        const int index = first + n;
        if (index < 0 || index >= static_cast<int>(data.size())) continue;
        data[static_cast<std::size_t>(index)] +=
            nz.amp * Envelope(t, nz.length, nz.attack, nz.decay, nz.release) * x;
    }
}

void Synth::Mix(const std::vector<float>& other, float start, float gain, bool wrap) {
    const int first = ToIndex(start, rate);
    const int size = static_cast<int>(data.size());
    if (size == 0) return;
    for (std::size_t i = 0; i < other.size(); ++i) {
        int index = first + static_cast<int>(i);
        // The second modulo handles negative positions, as C++ keeps the sign: with size 100, -5
        // becomes 95 and 205 becomes 5.
        if (wrap)
            index = ((index % size) + size) % size;
        else if (index < 0 || index >= size)
            continue;
        data[static_cast<std::size_t>(index)] += gain * other[i];
    }
}

void Synth::LowPass(float hz) {
    // Two one-pole stages: a gentle 12 dB per octave without ringing.
    const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
    // Both stages start from 0 and need a moment to catch up, so a seamless loop filtered here
    // would no longer join exactly.
    float y1 = 0, y2 = 0;
    for (float& s : data) {
        y1 += a * (s - y1);
        y2 += a * (y1 - y2);
        s = y2;
    }
}

void Synth::HighPass(float hz) {
    const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
    float low = 0;
    for (float& s : data) {
        // The running average follows the slow part of the signal; taking it away leaves the fast
        // part, with a slope of 6 dB per octave.
        low += a * (s - low);
        s -= low;
    }
}

void Synth::Saturate(float drive) {
    // Quiet samples pass almost unchanged and loud ones bend towards 1 / drive: at drive 2, 0.1
    // gives about 0.099 and 1 gives about 0.48. Drive must not be 0.
    for (float& s : data) s = std::tanh(drive * s) / drive;
}

void Synth::FadeIn(float seconds) {
    const int n = std::min(static_cast<int>(data.size()), ToIndex(seconds, rate));
    for (int i = 0; i < n; ++i)
        data[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(n);
}

void Synth::FadeOut(float seconds) {
    const int size = static_cast<int>(data.size());
    const int n = std::min(size, ToIndex(seconds, rate));
    // Counts back from the end, so the very last sample becomes 0. A fade longer than the buffer
    // is shortened to fit it, and with n at 0 the loop never divides.
    for (int i = 0; i < n; ++i)
        data[static_cast<std::size_t>(size - 1 - i)] *= static_cast<float>(i) / static_cast<float>(n);
}

float Synth::Peak() const {
    float peak = 0;
    for (float s : data) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Synth::Rms() const {
    if (data.empty()) return 0;
    double sum = 0;
    for (float s : data) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data.size())));
}

void Synth::NormalizePeak(float peak) {
    const float current = Peak();
    // Silence has no peak to scale from, and dividing by 0 would spoil the samples.
    if (current <= 0) return;
    const float gain = peak / current;
    for (float& s : data) s *= gain;
}

std::shared_ptr<eng::AudioClip> Synth::ToClip(std::string name) const {
    return eng::AudioClip::Create(std::move(name), data, 1, rate);
}

}  // namespace content::audio
