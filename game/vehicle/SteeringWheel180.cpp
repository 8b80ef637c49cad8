#include "game/vehicle/SteeringWheel180.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "game/utils/Easing.h"

namespace Gameplay {

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}
}  // namespace

float SteeringWheel180::PictureAngle() const {
    return steeringWheelImage ? eng::ToEuler(steeringWheelImage->localRotation()).z : 0.0f;
}

void SteeringWheel180::SetPictureAngle(float degrees) {
    if (steeringWheelImage) steeringWheelImage->SetLocalRotation(eng::AngleAxis(degrees, eng::VEC_FORWARD));
}

float SteeringWheel180::TouchAngle() {
    const auto& fingers = steeringWheelArea->fingerIds;
    if (!fingers.empty()) {
        for (const auto& touch : eng::Input::touches()) {
            if (touch.fingerId != fingers.front()) continue;
            if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) continue;
            lastTouchScreenPos = touch.position;
            break;
        }
    }
    eng::vec2 p = steeringWheelArea->rectTransform()->ScreenToLocal(lastTouchScreenPos);
    float angle = std::atan2(p.y, p.x) * 57.29578f - 90.0f;
    return angle < 0 ? angle + 360.0f : angle;
}

float SteeringWheel180::CalculateSteeringFactor() {
    if (!steeringWheelArea || !steeringWheelImage || !steeringWheelArea->rectTransform()) return 0;
    if (steeringWheelArea->pressed) {
        if (!rotating) {
            rotating = true;
            lastTouchAngle = TouchAngle();
            currentTargetWheelAngle = PictureAngle();
        }
        RotatingUpdate();
    } else {
        if (rotating) {
            rotating = false;
            rotationEndTime = eng::Time::realtimeSinceStartup();
        }
        ReturnUpdate();
    }
    float z = PictureAngle();
    float s = z > 180 ? z - 360 : z;
    return -s / 180.0f;
}

void SteeringWheel180::RotatingUpdate() {
    float t = TouchAngle();
    float d = eng::DeltaAngle(lastTouchAngle, t);
    float c = currentTargetWheelAngle;
    float a = c + d;
    // The wheel never passes upside down: a turn that would cross 180 stops just short of it.
    if (c > 90 && c < 180 && a > 179 && d > 0) a = 179;
    if (c > 180 && c < 270 && a < 181 && d < 0) a = 181;
    currentTargetWheelAngle = Wrap360(a);
    lastTouchAngle = t;
    float z = PictureAngle();
    SetPictureAngle(z + eng::DeltaAngle(z, currentTargetWheelAngle) * 0.5f);
}

void SteeringWheel180::ReturnUpdate() {
    float end = currentTargetWheelAngle < 180 ? 0.0f : 360.0f;
    float progress = (eng::Time::realtimeSinceStartup() - rotationEndTime) / wheelReturnDuration;
    SetPictureAngle(Common::Utils::Easing::Ease(wheelReturnEaseType, currentTargetWheelAngle, end, progress));
}

}  // namespace Gameplay
