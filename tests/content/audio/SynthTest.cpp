// A note played again sounds exactly as when played alone: a tune's repeated notes are drawn once and
// reused, and that must never hand a note the samples of a different one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/Synth.h"

namespace {
using content::audio::Synth;

constexpr int RATE = 8000;

// The voice alone in a fresh buffer, from its start.
std::vector<float> Alone(Synth::Voice v) {
    v.start = 0;
    Synth s(RATE, v.length + 0.01f);
    s.Add(v);
    return s.samples();
}

Synth::Voice Reference() {
    return Synth::Voice{.start = 0,
                        .length = 0.25f,
                        .freq = 330,
                        .amp = 0.4f,
                        .partials = {{1, 1, 1}, {2, 0.3f, 0.5f}},
                        .attack = 0.01f,
                        .decay = 0.2f,
                        .release = 0.05f,
                        .vibratoHz = 5,
                        .vibratoDepth = 0.002f};
}

TEST(SynthTest, EveryNoteAfterAnotherSoundsAsItDoesAlone) {
    struct Case {
        std::string what;
        void (*change)(Synth::Voice&);
    };
    const std::vector<Case> cases{
        {"the same note", [](Synth::Voice&) {}},
        {"louder", [](Synth::Voice& v) { v.amp = 0.8f; }},
        {"higher", [](Synth::Voice& v) { v.freq = 440; }},
        {"longer", [](Synth::Voice& v) { v.length = 0.3f; }},
        {"gliding", [](Synth::Voice& v) { v.freqEnd = 200; }},
        {"dying faster", [](Synth::Voice& v) { v.decay = 0.1f; }},
        {"an overtone dying faster", [](Synth::Voice& v) { v.partials[1].decayScale = 0.25f; }},
        {"another overtone", [](Synth::Voice& v) { v.partials[1].ratio = 3; }},
        {"without vibrato", [](Synth::Voice& v) { v.vibratoDepth = 0; }},
    };
    for (const Case& c : cases) {
        Synth tune(RATE, 1.0f);
        tune.Add(Reference());
        Synth::Voice second = Reference();
        c.change(second);
        second.start = 0.5f;
        tune.Add(second);
        const std::vector<float> alone = Alone(second);
        const int first = static_cast<int>(0.5f * RATE);
        for (std::size_t n = 0; n < alone.size() && first + n < tune.samples().size(); ++n) {
            ASSERT_EQ(tune.samples()[first + n], alone[n]) << c.what << ", sample " << n;
        }
    }
}

TEST(SynthTest, NoteCutAtTheStartKeepsItsTail) {
    // A note that began before the buffer: only its tail is in, and playing it in full later still
    // gives the whole note.
    Synth s(RATE, 1.0f);
    Synth::Voice early = Reference();
    early.start = -0.1f;
    s.Add(early);
    Synth::Voice later = Reference();
    later.start = 0.5f;
    s.Add(later);
    const std::vector<float> alone = Alone(later);
    const int first = static_cast<int>(0.5f * RATE);
    for (std::size_t n = 0; n < alone.size(); ++n) ASSERT_EQ(s.samples()[first + n], alone[n]) << n;
    EXPECT_NE(s.samples()[0], 0.0f);
    EXPECT_EQ(s.samples()[static_cast<std::size_t>(0.2f * RATE)], 0.0f) << "the early note is over by then";
}

}  // namespace
