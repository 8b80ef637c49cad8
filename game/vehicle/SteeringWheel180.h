#pragma once
// The on-screen steering wheel of the test drive: a picture that one finger turns up to nearly half a
// turn each way, by going round it or by dragging sideways anywhere on it, and that springs back
// upright when released. Created by the test drive and asked once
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
    bool roundGesture = false;  // the current touch began near the top of the rim

    // Advances the picture by one step; about -1..1, negative while the picture is turned
    // counter-clockwise (to the left).
    float CalculateSteeringFactor();

    // The picture's turn about the screen normal, 0..360.
    float PictureAngle() const;
    void SetPictureAngle(float degrees);
    // The finger's angle about the touch area's pivot: 0 straight above, growing counter-clockwise.
    float TouchAngle();
    // The finger's point in the touch area's own coordinates (centre at its pivot); remembered in
    // `lastTouchScreenPos`, which also stands in while the finger is not found.
    eng::vec2 TouchPoint();
    static float AngleOf(eng::vec2 point);
    // Degrees (counter-clockwise positive) that a finger moving from `from` to `to` over a wheel of
    // `radius` (points in its own coordinates, centre at the pivot) turns it. A `round` gesture (one
    // that began near the top of the rim) turns it by the angle the finger goes round the centre;
    // any other drag, and a round one over the hub, turns it by its sideways travel, right being
    // clockwise and a travel of `radius` half a turn.
    static float DragTurn(eng::vec2 from, eng::vec2 to, float radius, bool round);
    // Whether a touch that begins at `point` goes round the rim (rather than sideways).
    static bool StartsRound(eng::vec2 point, float radius);

private:
    float WheelRadius() const;
    void RotatingUpdate();
    void ReturnUpdate();
};

}  // namespace Gameplay
