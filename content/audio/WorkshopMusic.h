#pragma once
// The workshop tune: a relaxed loop of 32 bars (about 83 seconds) with soft electric-piano chords, a
// walking bass, light percussion and a pentatonic melody. Made to sit quietly under the effects and
// to join its end to its start without a seam.
#include <vector>

namespace content::audio {

class WorkshopMusic {
public:
    static constexpr int RATE = 22050;
    static constexpr float BPM = 92;
    static constexpr int BARS = 32;

    static float LoopSeconds() { return BARS * 4 * 60.0f / BPM; }
    static std::vector<float> Generate();
};

}  // namespace content::audio
