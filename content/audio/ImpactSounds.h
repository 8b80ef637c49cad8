#pragma once
// Metallic hits and the crash of the test drive.
#include <vector>

namespace content::audio {

class ImpactSounds {
public:
    static constexpr int RATE = 44100;
    static std::vector<float> HitLight();
    static std::vector<float> HitHard();
    static std::vector<float> Crash();
};

}  // namespace content::audio
