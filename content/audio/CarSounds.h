#pragma once
// The car's own sounds: engine revs, the engine hum loop of the test drive, tyre squeal, doors and
// the screwdriver of the workshop.
#include <vector>

namespace content::audio {

class CarSounds {
public:
    static constexpr int RATE = 44100;
    // The loop's fundamental divides the rate exactly, so the loop joins without a seam.
    static constexpr int ENGINE_PERIOD = 800;       // samples: 55.125 Hz, the firing rate at idle
    static constexpr int ENGINE_LOOP_PERIODS = 56;  // 44800 samples, about one second

    static std::vector<float> AccelerationHigh();
    static std::vector<float> AccelerationLow();
    static std::vector<float> TiresSquealing();
    static std::vector<float> DoorOpen();
    static std::vector<float> DoorClose();
    static std::vector<float> Screwdriver();
    static std::vector<float> EngineLoop();
};

}  // namespace content::audio
