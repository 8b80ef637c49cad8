/*
 * Draws short interface sounds, each in its own Synth with a fixed seed. The buffers are a little
 * longer than the layers in them, so tails end inside. Each sound finishes by scaling to a modest
 * peak between 0.3 and 0.42, and where LowPass is used it comes before that step, because
 * filtering changes the peak.
 */
#include "content/audio/UiSounds.h"

#include <utility>

#include "content/audio/Synth.h"

namespace content::audio {

// The glide spans the full 80 ms, but the level is down to 37 percent after 13 ms, when the pitch
// has only reached about 1138 Hz. Mostly the start of the fall is heard, which makes a tap and not
// a chirp.
std::vector<float> UiSounds::ButtonClick() {
    Synth s(RATE, 0.09f, 11);
    // A rounded wooden tap: a falling sine body and a tiny filtered transient on top.
    s.Add(Synth::Voice{.length = 0.08f,
                       .freq = 1250,
                       .freqEnd = 700,
                       .amp = 0.8f,
                       .partials = {{1, 1, 1}, {2.01f, 0.25f, 0.5f}},
                       .attack = 0.001f,
                       .decay = 0.012f,
                       .release = 0.01f});
    s.Add(Synth::Noise{.length = 0.012f,
                       .amp = 0.35f,
                       .attack = 0.0005f,
                       .decay = 0.003f,
                       .release = 0.002f,
                       .centre = 3500,
                       .q = 1.2f});
    s.LowPass(7000);
    s.NormalizePeak(0.32f);
    return s.samples();
}

// The main layer swells for 0.16 s, by when its centre has risen to about 879 Hz. It is down to 37
// percent at 0.28 s, just as the release starts to take it to zero at 0.4 s. The second layer
// peaks 10 ms later at a higher pitch, which adds brightness.
std::vector<float> UiSounds::WindowSlideIn() {
    Synth s(RATE, 0.42f, 12);
    // Air rising past: band-passed noise sweeping up, swelling and dying away.
    s.Add(Synth::Noise{.length = 0.4f,
                       .amp = 1.0f,
                       .attack = 0.16f,
                       .decay = 0.12f,
                       .release = 0.12f,
                       .centre = 450,
                       .centreEnd = 2400,
                       .q = 1.6f});
    s.Add(Synth::Noise{.start = 0.05f,
                       .length = 0.33f,
                       .amp = 0.4f,
                       .attack = 0.12f,
                       .decay = 0.1f,
                       .release = 0.1f,
                       .centre = 900,
                       .centreEnd = 4200,
                       .q = 2.5f});
    s.FadeIn(0.02f);
    s.FadeOut(0.04f);
    s.NormalizePeak(0.3f);
    return s.samples();
}

std::vector<float> UiSounds::CoinBump() {
    Synth s(RATE, 0.16f, 13);
    // Two bright, slightly detuned metal partials with a fast decay: a tick that reads as a coin.
    s.Add(Synth::Voice{.length = 0.15f,
                       .freq = 1975,
                       .amp = 0.7f,
                       .partials = {{1, 1, 1}, {1.5f, 0.55f, 0.8f}, {2.76f, 0.2f, 0.4f}},
                       .attack = 0.001f,
                       .decay = 0.035f,
                       .release = 0.02f});
    // The second ring comes 28 ms later and about a fourth higher. It ends at 0.148 s, almost
    // together with the first, so the pair is heard as one coin.
    s.Add(Synth::Voice{.start = 0.028f,
                       .length = 0.12f,
                       .freq = 2637,
                       .amp = 0.45f,
                       .partials = {{1, 1, 1}, {2.0f, 0.2f, 0.5f}},
                       .attack = 0.001f,
                       .decay = 0.03f,
                       .release = 0.02f});
    s.NormalizePeak(0.3f);
    return s.samples();
}

// Four rattle bursts start 12 ms apart and last 20 ms, so they run together into one clatter. Each
// draws its own noise, so they are not copies of one another.
std::vector<float> UiSounds::BuySomething() {
    Synth s(RATE, 1.25f, 14);
    // The drawer: a short mechanical rattle and a thump.
    for (int i = 0; i < 4; ++i)
        s.Add(Synth::Noise{.start = 0.012f * static_cast<float>(i),
                           .length = 0.02f,
                           .amp = 0.5f,
                           .attack = 0.0005f,
                           .decay = 0.004f,
                           .release = 0.004f,
                           .centre = 2600,
                           .q = 2.0f});
    s.Add(Synth::Voice{
        .length = 0.12f, .freq = 160, .freqEnd = 90, .amp = 0.5f, .attack = 0.002f, .decay = 0.04f});
    // The bell: a bright major third pair with bell-like overtones, ringing out.
    const std::vector<Synth::Partial> bell{
        {1, 1, 1}, {2.0f, 0.5f, 0.6f}, {2.76f, 0.3f, 0.4f}, {5.4f, 0.12f, 0.25f}};
    s.Add(Synth::Voice{.start = 0.07f,
                       .length = 1.15f,
                       .freq = 1318.5f,
                       .amp = 0.55f,
                       .partials = bell,
                       .attack = 0.002f,
                       .decay = 0.32f,
                       .release = 0.1f});
    // This bell starts 80 ms after the first and decays more slowly, 0.36 against 0.32 s, so the
    // upper note is the one left ringing. It ends at 1.23 s, just inside the buffer.
    s.Add(Synth::Voice{.start = 0.15f,
                       .length = 1.08f,
                       .freq = 1661.2f,
                       .amp = 0.5f,
                       .partials = bell,
                       .attack = 0.002f,
                       .decay = 0.36f,
                       .release = 0.1f});
    // The highest overtone lies at 5.4 times 1661.2 Hz, about 8970 Hz, so this cutoff softens the
    // top of the bells and hardly touches their base notes.
    s.LowPass(9000);
    s.NormalizePeak(0.42f);
    return s.samples();
}

// The first note ends at 0.15 s and the second starts at 0.16 s, so a short gap keeps them apart.
// Using only odd partials, 1, 3 and 5, gives the hollow, square-like tone.
std::vector<float> UiSounds::Warning() {
    Synth s(RATE, 0.36f, 15);
    // "Not yet": two short, soft square-ish notes falling a fourth, muffled so they never sting.
    for (auto [start, freq] : {std::pair{0.0f, 392.0f}, std::pair{0.16f, 294.0f}})
        s.Add(Synth::Voice{.start = start,
                           .length = 0.15f,
                           .freq = freq,
                           .amp = 0.7f,
                           .partials = {{1, 1, 1}, {3, 0.3f, 0.7f}, {5, 0.12f, 0.5f}},
                           .attack = 0.004f,
                           .decay = 0.05f,
                           .release = 0.04f});
    // The fifth partial of the first note is 1960 Hz, below the cutoff, so the filter dulls the
    // overtones without removing them.
    s.LowPass(2500);
    s.FadeOut(0.02f);
    s.NormalizePeak(0.3f);
    return s.samples();
}

}  // namespace content::audio
