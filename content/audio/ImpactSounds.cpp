/*
 * Builds metallic hits from one shared set of plate partials rung at different pitches, with noise
 * bursts for the contact and, in the heavier sounds, a low falling tone for weight. Each sound
 * sums its layers in one Synth, shapes the sum and scales it to a set peak, rising from 0.45 for
 * the light hit through 0.6 to 0.7 for the crash.
 */
#include "content/audio/ImpactSounds.h"

#include "content/audio/Synth.h"

namespace content::audio {

namespace {
// Ratios of a struck steel plate: inharmonic, so the ear hears metal rather than a note.
const std::vector<Synth::Partial> PLATE{
    {1, 1, 1}, {1.59f, 0.7f, 0.8f}, {2.14f, 0.5f, 0.6f}, {2.92f, 0.35f, 0.45f}, {3.6f, 0.2f, 0.35f}};
}  // namespace

// Higher partials die sooner, so the ring darkens as it fades: the base at 880 Hz decays with a
// time constant of 70 ms, the top partial at 3168 Hz with 24.5 ms.
std::vector<float> ImpactSounds::HitLight() {
    Synth s(RATE, 0.38f, 21);
    s.Add(Synth::Voice{.length = 0.36f,
                       .freq = 880,
                       .amp = 0.6f,
                       .partials = PLATE,
                       .attack = 0.0008f,
                       .decay = 0.07f,
                       .release = 0.05f});
    s.Add(Synth::Noise{.length = 0.02f,
                       .amp = 0.5f,
                       .attack = 0.0005f,
                       .decay = 0.004f,
                       .release = 0.005f,
                       .centre = 4000,
                       .q = 1.0f});
    s.LowPass(9000);
    s.NormalizePeak(0.45f);
    return s.samples();
}

std::vector<float> ImpactSounds::HitHard() {
    Synth s(RATE, 0.7f, 22);
    // The thump drops a full octave and decays in 50 ms, well before the 247 Hz plate with its 130
    // ms, so the weight comes first and the ring outlasts it.
    s.Add(Synth::Voice{
        .length = 0.18f, .freq = 110, .freqEnd = 55, .amp = 0.9f, .attack = 0.001f, .decay = 0.05f});
    s.Add(Synth::Voice{.length = 0.66f,
                       .freq = 247,
                       .amp = 0.55f,
                       .partials = PLATE,
                       .attack = 0.001f,
                       .decay = 0.13f,
                       .release = 0.08f});
    s.Add(Synth::Voice{.length = 0.5f,
                       .freq = 523,
                       .amp = 0.25f,
                       .partials = PLATE,
                       .attack = 0.001f,
                       .decay = 0.08f,
                       .release = 0.08f});
    s.Add(Synth::Noise{.length = 0.08f,
                       .amp = 0.6f,
                       .attack = 0.0005f,
                       .decay = 0.015f,
                       .release = 0.02f,
                       .centre = 1800,
                       .q = 0.8f});
    // Saturating the sum, not each layer, lets the loud thump squash the plates while it lasts,
    // which ties the layers into one blow.
    s.Saturate(1.5f);
    s.LowPass(8000);
    s.NormalizePeak(0.6f);
    return s.samples();
}

std::vector<float> ImpactSounds::Crash() {
    Synth s(RATE, 1.4f, 23);
    // The body: a deep thump and a broad burst of crumpling noise.
    s.Add(Synth::Voice{
        .length = 0.35f, .freq = 90, .freqEnd = 38, .amp = 1.0f, .attack = 0.001f, .decay = 0.09f});
    s.Add(Synth::Noise{.length = 1.1f,
                       .amp = 0.7f,
                       .attack = 0.001f,
                       .decay = 0.16f,
                       .release = 0.2f,
                       .centre = 900,
                       .centreEnd = 400,
                       .q = 0.5f});
    // Panels and loose parts ringing and rattling after the hit, at scattered times.
    const float rattles[][3] = {{0.0f, 310, 0.5f},   {0.05f, 470, 0.35f}, {0.12f, 690, 0.3f},
                                {0.21f, 380, 0.25f}, {0.33f, 820, 0.18f}, {0.47f, 560, 0.14f}};
    // The columns are start in seconds, pitch in Hz and level. Later rattles are quieter, and the
    // last one ends at 1.07 s, inside the 1.4 s buffer.
    for (const auto& r : rattles)
        s.Add(Synth::Voice{.start = r[0],
                           .length = 0.6f,
                           .freq = r[1],
                           .amp = r[2],
                           .partials = PLATE,
                           .attack = 0.001f,
                           .decay = 0.09f,
                           .release = 0.1f});
    // Bursts come at 70 ms steps, each up to 30 ms late so that the spacing is uneven; the last
    // starts between 0.71 and 0.74 s at level 0.098. The times, the centres and the noise itself
    // come from one random stream, so changing the length of an earlier noise layer also moves
    // these bursts.
    for (int i = 0; i < 10; ++i) {
        const float at = 0.08f + 0.07f * static_cast<float>(i) + 0.03f * s.NextUnit();
        s.Add(Synth::Noise{.start = at,
                           .length = 0.05f,
                           .amp = 0.35f * (1.0f - 0.08f * static_cast<float>(i)),
                           .attack = 0.0008f,
                           .decay = 0.01f,
                           .release = 0.02f,
                           .centre = 2500 + 1500 * s.NextUnit(),
                           .q = 1.5f});
    }
    // At drive 2 no sample can pass 0.5, so the overlapping layers are pressed together before
    // NormalizePeak lifts the result to 0.7.
    s.Saturate(2.0f);
    s.LowPass(7500);
    s.FadeOut(0.15f);
    s.NormalizePeak(0.7f);
    return s.samples();
}

}  // namespace content::audio
