#include "content/audio/WorkshopMusic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::audio {

namespace {
float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

struct Chord {
    int root;                  // midi note of the bass root
    std::array<int, 4> tones;  // the piano's voicing
};

// C major seventh colours throughout: nothing tense, every bar resolves easily into the next.
const Chord CMAJ7{36, {52, 55, 59, 62}};
const Chord AM7{45, {52, 55, 57, 60}};
const Chord DM7{38, {53, 57, 60, 62}};
const Chord G7{43, {53, 55, 59, 62}};
const Chord FMAJ7{41, {52, 57, 60, 64}};
const Chord EM7{40, {50, 55, 59, 62}};

const std::array<Chord, 8> SECTION_A{CMAJ7, AM7, DM7, G7, CMAJ7, AM7, DM7, G7};
const std::array<Chord, 8> SECTION_B{FMAJ7, EM7, DM7, CMAJ7, FMAJ7, EM7, DM7, G7};

const std::vector<Synth::Partial> PIANO{{1, 1, 1}, {2, 0.32f, 0.5f}, {3, 0.1f, 0.35f}, {4, 0.04f, 0.25f}};
const std::vector<Synth::Partial> BASS{{1, 1, 1}, {2, 0.45f, 0.7f}, {3, 0.15f, 0.5f}};
const std::vector<Synth::Partial> MALLET{{1, 1, 1}, {3.99f, 0.18f, 0.3f}, {9.8f, 0.04f, 0.15f}};

// Pentatonic C: C D E G A over two octaves from C5.
const std::array<int, 10> SCALE{72, 74, 76, 79, 81, 84, 86, 88, 91, 93};

struct Note {
    float beat;   // from the bar's start
    float beats;  // length
    int degree;   // index into SCALE
};
using Motif = std::vector<Note>;

// A two-bar phrase: a few notes on the eighth grid, stepping mostly by neighbouring degrees.
Motif MakeMotif(Synth& rng, int startDegree) {
    static const std::array<std::array<float, 6>, 4> rhythms{{
        {0, 1.5f, 2, 3, 4.5f, 6},
        {0.5f, 1, 2, 3.5f, 4, 6},
        {0, 1, 1.5f, 3, 4, 5.5f},
        {0, 2, 2.5f, 3, 4.5f, 6},
    }};
    const auto& rhythm = rhythms[static_cast<std::size_t>(rng.NextUnit() * 4) % 4];
    Motif motif;
    int degree = startDegree;
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        const float next = i + 1 < rhythm.size() ? rhythm[i + 1] : 8.0f;
        const float u = rng.NextUnit();
        degree += u < 0.35f ? -1 : (u < 0.7f ? 1 : (u < 0.85f ? 2 : -2));
        degree = std::clamp(degree, 1, static_cast<int>(SCALE.size()) - 2);
        motif.push_back({rhythm[i], std::min(next - rhythm[i], 2.0f), degree});
    }
    return motif;
}

void PlayMotif(Synth& s, const Motif& motif, float barStart, float beat, int lastDegree) {
    for (std::size_t i = 0; i < motif.size(); ++i) {
        const Note& n = motif[i];
        // The last note of the phrase lands on the chosen degree, so repeats answer each other.
        const int degree = i + 1 == motif.size() && lastDegree >= 0 ? lastDegree : n.degree;
        s.Add(Synth::Voice{.start = barStart + n.beat * beat,
                           .length = n.beats * beat + 0.4f,
                           .freq = Hz(SCALE[static_cast<std::size_t>(degree)]),
                           .amp = 0.16f,
                           .partials = MALLET,
                           .attack = 0.004f,
                           .decay = 0.32f,
                           .release = 0.25f,
                           .vibratoHz = 5,
                           .vibratoDepth = 0.002f});
    }
}
}  // namespace

std::vector<float> WorkshopMusic::Generate() {
    const float beat = 60.0f / BPM;
    const float bar = 4 * beat;
    const float loop = LoopSeconds();
    // Rendered with room for the last notes to ring out; the overflow is folded onto the start.
    Synth s(RATE, loop + 3.0f, 41);

    const Motif motifA = MakeMotif(s, 3);
    const Motif motifB = MakeMotif(s, 5);
    for (int b = 0; b < BARS; ++b) {
        const int section = b / 8;  // A A B A
        const bool inB = section == 2;
        const Chord& chord =
            inB ? SECTION_B[static_cast<std::size_t>(b % 8)] : SECTION_A[static_cast<std::size_t>(b % 8)];
        const float t0 = static_cast<float>(b) * bar;

        // Piano: on the one and, lightly, on the and of two.
        for (float at : {0.0f, 1.5f})
            for (int tone : chord.tones)
                s.Add(Synth::Voice{.start = t0 + at * beat,
                                   .length = (at == 0 ? 1.5f : 2.5f) * beat + 0.3f,
                                   .freq = Hz(tone),
                                   .amp = at == 0 ? 0.075f : 0.055f,
                                   .partials = PIANO,
                                   .attack = 0.012f,
                                   .decay = 0.9f,
                                   .release = 0.3f,
                                   .vibratoHz = 4.5f,
                                   .vibratoDepth = 0.0015f});

        // Bass: root, fifth, and a step into the next bar.
        const int bassNotes[3] = {chord.root, chord.root + 7, chord.root + (b % 2 == 0 ? 9 : 5)};
        const float bassAt[3] = {0, 2, 3.5f};
        const float bassLen[3] = {1.8f, 1.4f, 0.5f};
        for (int i = 0; i < 3; ++i)
            s.Add(Synth::Voice{.start = t0 + bassAt[i] * beat,
                               .length = bassLen[i] * beat + 0.1f,
                               .freq = Hz(bassNotes[i]),
                               .amp = i == 0 ? 0.3f : 0.24f,
                               .partials = BASS,
                               .attack = 0.008f,
                               .decay = 0.45f,
                               .release = 0.08f});

        // Percussion: a soft kick, a brushed snap on two and four, a quiet shaker on the eighths.
        for (int k = 0; k < (inB ? 1 : 2); ++k)
            s.Add(Synth::Voice{.start = t0 + static_cast<float>(k * 2) * beat,
                               .length = 0.22f,
                               .freq = 105,
                               .freqEnd = 45,
                               .amp = 0.28f,
                               .attack = 0.002f,
                               .decay = 0.07f,
                               .release = 0.05f});
        for (int k : {1, 3})
            s.Add(Synth::Noise{.start = t0 + static_cast<float>(k) * beat,
                               .length = 0.14f,
                               .amp = 0.1f,
                               .attack = 0.002f,
                               .decay = 0.04f,
                               .release = 0.05f,
                               .centre = 2200,
                               .q = 0.9f});
        for (int e = 0; e < 8; ++e)
            s.Add(Synth::Noise{.start = t0 + static_cast<float>(e) * beat / 2,
                               .length = 0.06f,
                               .amp = e % 2 == 0 ? 0.035f : 0.022f,
                               .attack = 0.003f,
                               .decay = 0.015f,
                               .release = 0.02f,
                               .centre = 7000,
                               .q = 1.2f});

        // Melody: two-bar phrases; the first bars of each section rest so the tune breathes.
        const int inSection = b % 8;
        if (inSection % 2 == 0 && !(section == 0 && inSection == 0)) {
            const Motif& motif = inB ? motifB : motifA;
            const bool cadence = inSection == 6;
            PlayMotif(s, motif, t0, beat, cadence ? (inB ? 3 : 5) : (inSection == 2 ? 4 : -1));
        }
    }

    std::vector<float> out(s.samples().begin(),
                           s.samples().begin() + static_cast<std::ptrdiff_t>(std::lround(loop * RATE)));
    Synth folded(RATE, 0);
    folded.samples() = std::move(out);
    const std::vector<float> tail(s.samples().begin() + static_cast<std::ptrdiff_t>(folded.samples().size()),
                                  s.samples().end());
    folded.Mix(tail, 0, 1.0f, true);
    folded.NormalizePeak(0.6f);
    return folded.samples();
}

}  // namespace content::audio
