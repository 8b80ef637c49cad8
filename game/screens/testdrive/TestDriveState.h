#pragma once
// The test drive: the workshop hidden, a fresh car of the job's model on the test track with a chase
// camera, pedals and a steering wheel, and an odometer that ends the drive with the analysis results
// once the car has covered the test distance. Back asks before leaving without the analysis.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/kit/GameplayState.h"
#include "game/screens/testdrive/CarRecovery.h"

namespace GameUI {
class SimpleRepeatButton;
}

namespace Gameplay {
class SteeringWheel180;
}

class TestDriveStateConnector : public UIConnector {
public:
    eng::Handle<GameUI::SimpleRepeatButton> gasPedal, brakePedal;
    eng::Handle<GameUI::SimpleRepeatButton> steeringWheel;  // the steering touch area
    eng::Handle<eng::RectTransform> steeringWheelImage;
    eng::Handle<eng::Text> distanceText;
    eng::Handle<eng::Text> speedText;  // the speedometer's number; its unit is a label beside it
    float lastDistance = 0;
    float maxDistance = 0;
    int lastSpeed = -1;
    float lastSpeedTime = 0;                        // real seconds of the last write
    static constexpr float SPEED_INTERVAL = 0.15f;  // real seconds between two writes, at least

    // "Distance 12/1000": the translated word, the distance rounded half to even, the target.
    void SetDistanceText(float distance, float max);
    // Rewrites the text only once the car has covered more than one unit since the last write.
    void SetDistance(float distance);
    void SetMaxDistance(float distance) { maxDistance = distance; }
    // The speedometer in whole km/h at real time `now`: rewritten when the number changes, at most
    // once every SPEED_INTERVAL (standing still shows at once).
    void SetSpeed(int kmh, float now);
    static std::string DistanceText(const std::string& word, float distance, float max);
};

class TestDriveState : public GameplayState<TestDriveStateConnector> {
public:
    eng::TemplatePtr cameraTemplate;  // may be empty: a plain camera is made

    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return false; }
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndTimer;
    }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override {
        return [this] { OnBack(); };
    }

    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;
    void FinishState() override;

    void OnBack();
    void OnFinish();

    eng::GameObject* testWorld() const { return testWorldObject.Get(); }
    eng::GameObject* car() const { return carObject.Get(); }
    eng::GameObject* cam() const { return camObject.Get(); }
    float distance = 0;
    float maxDistance = 0;
    int resets = 0;  // how often a lost car was put back on the road in this drive

private:
    eng::Handle<eng::GameObject> testWorldObject, carObject, camObject;
    eng::vec3 lastCarPosition{0};
    std::shared_ptr<Gameplay::SteeringWheel180> steering;
    Gameplay::CarRecovery recovery;
    bool finished = false;

    // Puts the car back on the road once it has been stuck or on its side for long enough; the jump
    // does not count on the odometer.
    void RecoverLostCar(eng::GameObject* car);
};
