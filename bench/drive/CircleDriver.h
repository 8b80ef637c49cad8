#pragma once
// The test driver of the benchmarks: the steering wheel held hard over and the gas pedal pressed below
// about 40 km/h and let go above it, so the car circles on the track; the odometer is set back, out of
// the timing, before the drive could end.
#include <benchmark/benchmark.h>

#include "engine/ui/PointerEventData.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/SteeringWheel180.h"

class CircleDriver {
public:
    explicit CircleDriver(TestDriveState& drive) : drive(drive), ui(*drive.connector()) {
        finger.pointerId = 3;
        ui.gasPedal->OnPointerDown(finger);
        ui.steeringWheel->OnPointerDown(finger);
        controller = drive.car()->GetComponent<Gameplay::CarController>();
        auto& wheel = *controller->steeringWheel;
        wheel.rotating = true;
        wheel.SetPictureAngle(300);
        wheel.currentTargetWheelAngle = 300;
        wheel.lastTouchAngle = wheel.TouchAngle();
    }

    // One frame: the pedal as the speed asks, then `iterate` (the game's frame).
    template <class Iterate>
    void Frame(benchmark::State& state, Iterate&& iterate) {
        const bool gas = controller->Speed < 40;
        if (gas != ui.gasPedal->pressed) {
            if (gas)
                ui.gasPedal->OnPointerDown(finger);
            else
                ui.gasPedal->OnPointerUp(finger);
        }
        iterate();
        if (drive.distance > drive.maxDistance - 50) {
            state.PauseTiming();
            drive.distance = 0;
            state.ResumeTiming();
        }
    }

    float speed() const { return controller->Speed; }

private:
    TestDriveState& drive;
    TestDriveStateConnector& ui;
    Gameplay::CarController* controller = nullptr;
    eng::PointerEventData finger;
};
