#pragma once
// The engine's hum during the test drive: a looping clip whose pitch follows the driven wheels' rpm
// through a small virtual gearbox, so the tone rises, drops at each shift and rises again. The test
// drive feeds it the wheels' rpm and the throttle every frame.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eng {
class AudioSource;
}

namespace Gameplay::Audio {

class CarEngineSound : public eng::Behaviour {
public:
    void SetWheelRpm(float rpm) { wheelRpm = rpm; }
    void SetThrottle(float value) { throttle = value; }

    // The pitch for a wheel rpm in the given gear, shifting it up or down first.
    float TargetPitch(float rpm, int& inGear) const;

    float idlePitch = 0.6f;
    float maxPitch = 1.7f;
    // Wheel rpm at which each gear is at full revs; the last gear holds the top speed.
    std::vector<float> gearTopRpm{160, 320, 520, 780, 1150};
    // Down-shift once the lower gear would be below this share of its top revs.
    float downShiftShare = 0.7f;
    float volume = 0.45f;
    float pitchResponse = 8.0f;  // per second: how fast the tone follows

    float wheelRpm = 0;
    float throttle = 0;
    int gear = 0;
    float currentPitch = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    eng::Handle<eng::AudioSource> source;
};

}  // namespace Gameplay::Audio
