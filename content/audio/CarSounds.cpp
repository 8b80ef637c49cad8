/*
 * Draws the car's sounds by stacking pitched voices and filtered noise in a Synth and returning a
 * copy of its buffer. Rev carries the recipe for both accelerations and Thump the one for both
 * door sounds, with pitch, length and seed as arguments. Each sound has a fixed seed, so its noise
 * is the same on every call. The order of the finishing steps matters: Saturate reacts to level
 * and adds overtones, LowPass trims them, and NormalizePeak comes last so that the stated peak
 * holds.
 */
#include "content/audio/CarSounds.h"

#include <cmath>

#include "content/audio/Synth.h"

namespace content::audio {

namespace {
// A four-cylinder's buzz: strong low harmonics falling off, a touch of odd-harmonic growl.
const std::vector<Synth::Partial> ENGINE{{1, 1, 1},     {2, 0.7f, 1},  {3, 0.45f, 1}, {4, 0.3f, 1},
                                         {5, 0.22f, 1}, {6, 0.12f, 1}, {8, 0.07f, 1}, {10, 0.04f, 1}};

// The engine voice and the rumble glide by the same factor over the same time, so they stay an
// octave apart, give or take the upper one's small vibrato. AccelerationHigh runs from 85 to 240
// Hz over a rumble from 42.5 to 120 Hz.
std::vector<float> Rev(float fromHz, float toHz, float seconds, std::uint32_t seed) {
    Synth s(CarSounds::RATE, seconds, seed);
    s.Add(Synth::Voice{.length = seconds,
                       .freq = fromHz,
                       .freqEnd = toHz,
                       .amp = 0.6f,
                       .partials = ENGINE,
                       .attack = 0.08f,
                       .release = 0.35f,
                       .vibratoHz = 7,
                       .vibratoDepth = 0.004f});
    // Half-rate rumble, so it sounds like cylinders and not a plain tone.
    s.Add(Synth::Voice{.length = seconds,
                       .freq = fromHz / 2,
                       .freqEnd = toHz / 2,
                       .amp = 0.25f,
                       .attack = 0.08f,
                       .release = 0.35f});
    s.Add(Synth::Noise{.length = seconds,
                       .amp = 0.08f,
                       .attack = 0.1f,
                       .release = 0.3f,
                       .centre = 400,
                       .centreEnd = 900,
                       .q = 0.8f});
    s.Saturate(1.8f);
    s.LowPass(2800);
    // LowPass lags behind its input, so the last samples are not quite zero although each layer's
    // release ends there. This ramp brings them to zero and avoids a click.
    s.FadeOut(0.05f);
    s.NormalizePeak(0.5f);
    return s.samples();
}

// A 15 ms latch tick comes first and the body follows 4 ms later, close enough to be heard as one
// event. The body falls to 0.7 of its pitch: 140 to 98 Hz for DoorOpen, 85 to 59.5 Hz for
// DoorClose. The duration must be above 0.004 s, since the body gets what remains.
std::vector<float> Thump(float hz, float decay, float latchHz, float seconds, std::uint32_t seed) {
    Synth s(CarSounds::RATE, seconds, seed);
    s.Add(Synth::Noise{.length = 0.015f,
                       .amp = 0.6f,
                       .attack = 0.0005f,
                       .decay = 0.003f,
                       .release = 0.004f,
                       .centre = latchHz,
                       .q = 2.0f});
    s.Add(Synth::Voice{.start = 0.004f,
                       .length = seconds - 0.004f,
                       .freq = hz,
                       .freqEnd = hz * 0.7f,
                       .amp = 0.9f,
                       .partials = {{1, 1, 1}, {2.3f, 0.3f, 0.5f}},
                       .attack = 0.002f,
                       .decay = decay,
                       .release = 0.04f});
    s.Add(Synth::Noise{.start = 0.004f,
                       .length = seconds * 0.6f,
                       .amp = 0.25f,
                       .attack = 0.001f,
                       .decay = decay * 0.6f,
                       .release = 0.03f,
                       .centre = 300,
                       .q = 0.7f});
    s.LowPass(5000);
    s.NormalizePeak(0.5f);
    return s.samples();
}
}  // namespace

std::vector<float> CarSounds::AccelerationHigh() {
    return Rev(85, 240, 1.3f, 31);
}

std::vector<float> CarSounds::AccelerationLow() {
    return Rev(55, 125, 1.3f, 32);
}

std::vector<float> CarSounds::TiresSquealing() {
    constexpr float length = 1.1f;
    Synth s(RATE, length, 33);
    // Rubber stick-slip: a narrow, wavering whistle with a noisy band around it.
    s.Add(Synth::Voice{.length = length,
                       .freq = 1180,
                       .freqEnd = 1040,
                       .amp = 0.45f,
                       .partials = {{1, 1, 1}, {2.02f, 0.25f, 1}},
                       .attack = 0.06f,
                       .release = 0.3f,
                       .vibratoHz = 13,
                       .vibratoDepth = 0.012f});
    // With q at 6 the band is about a sixth of its centre wide, some 217 Hz at 1300 Hz. It glides
    // down along with the whistle, so the noise clings to the pitch and does not turn into plain
    // hiss.
    s.Add(Synth::Noise{.length = length,
                       .amp = 0.55f,
                       .attack = 0.05f,
                       .release = 0.3f,
                       .centre = 1300,
                       .centreEnd = 1100,
                       .q = 6.0f});
    s.Add(Synth::Noise{
        .length = length, .amp = 0.15f, .attack = 0.05f, .release = 0.3f, .centre = 3000, .q = 1.0f});
    s.NormalizePeak(0.4f);
    return s.samples();
}

std::vector<float> CarSounds::DoorOpen() {
    return Thump(140, 0.035f, 3200, 0.3f, 34);
}

std::vector<float> CarSounds::DoorClose() {
    return Thump(85, 0.06f, 2200, 0.42f, 35);
}

std::vector<float> CarSounds::Screwdriver() {
    constexpr float length = 0.85f;
    Synth s(RATE, length, 36);
    // A small motor spinning up, then steady; a ratchet ticks over it.
    s.Add(Synth::Voice{.length = length,
                       .freq = 140,
                       .freqEnd = 210,
                       .amp = 0.5f,
                       .partials = {{1, 1, 1}, {2, 0.6f, 1}, {3, 0.4f, 1}, {4, 0.25f, 1}, {6, 0.12f, 1}},
                       .attack = 0.05f,
                       .release = 0.12f,
                       .vibratoHz = 31,
                       .vibratoDepth = 0.01f});
    // Ticks start every 42 ms and last 12 ms, so they stay separate. The bound keeps new ones out
    // of the last 0.1 s: 18 fit, the last starting at 0.744 s.
    for (float at = 0.03f; at < length - 0.1f; at += 0.042f)
        s.Add(Synth::Noise{.start = at,
                           .length = 0.012f,
                           .amp = 0.3f,
                           .attack = 0.0005f,
                           .decay = 0.003f,
                           .release = 0.003f,
                           .centre = 3800,
                           .q = 2.5f});
    s.Saturate(1.2f);
    s.LowPass(6000);
    s.NormalizePeak(0.4f);
    return s.samples();
}

std::vector<float> CarSounds::EngineLoop() {
    // Gives 55.125 Hz over 44800 samples. The half-rate voice fits 28 cycles into that, so
    // ENGINE_LOOP_PERIODS must stay even; an odd count would leave it half a cycle off at the
    // seam.
    const float f0 = static_cast<float>(RATE) / ENGINE_PERIOD;
    const float length = static_cast<float>(ENGINE_PERIOD * ENGINE_LOOP_PERIODS) / RATE;
    Synth s(RATE, length, 37);
    // Every component is a whole number of cycles long, so the end meets the start.
    s.Add(Synth::Voice{
        .length = length, .freq = f0, .amp = 0.6f, .partials = ENGINE, .attack = 0, .release = 0});
    s.Add(Synth::Voice{.length = length, .freq = f0 / 2, .amp = 0.22f, .attack = 0, .release = 0});
    // A three-halves partial roughens the tone like uneven cylinders (84 whole cycles over the loop).
    s.Add(Synth::Voice{.length = length, .freq = f0 * 1.5f, .amp = 0.1f, .attack = 0, .release = 0});
    // Saturate treats each sample alone and NormalizePeak applies one gain, so both keep the
    // loop's ends matched. An edge fade or a filter that starts from zero would not. For the same
    // reason the voices above set attack and release to 0 and do not take the defaults.
    s.Saturate(1.6f);
    s.NormalizePeak(0.45f);
    return s.samples();
}

}  // namespace content::audio
