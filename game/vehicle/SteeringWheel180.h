#pragma once
// The on-screen steering wheel of the test drive: a picture that one finger turns up to nearly half a
// turn each way and that springs back upright when released. Created by the test drive and asked once
// per car-controller step for the steering factor.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/utils/EaseType.h"

namespace GameUI {
class SimpleRepeatButton;
}

namespace Gameplay {

class SteeringWheel180 {
public:
    Common::Utils::EaseType wheelReturnEaseType = Common::Utils::EaseType::OutBack;
    float wheelReturnDuration = 1;  // seconds of real time
    eng::Handle<eng::RectTransform> steeringWheelImage;
    eng::Handle<GameUI::SimpleRepeatButton> steeringWheelArea;

    float lastTouchAngle = 0;
    bool rotating = false;
    float rotationEndTime = 0;          // real seconds since start-up
    float currentTargetWheelAngle = 0;  // 0..360, counter-clockwise, 0 upright
    eng::vec2 lastTouchScreenPos{0};

    // Advances the picture by one step; about -1..1, negative while the picture is turned
    // counter-clockwise (to the left).
    float CalculateSteeringFactor();

    // The picture's turn about the screen normal, 0..360.
    float PictureAngle() const;
    void SetPictureAngle(float degrees);
    // The finger's angle about the touch area's pivot: 0 straight above, growing counter-clockwise.
    float TouchAngle();

private:
    void RotatingUpdate();
    void ReturnUpdate();
};

}  // namespace Gameplay
