#include "game/vehicle/SteeringWheel180.h"

#include <algorithm>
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

float SteeringWheel180::AngleOf(eng::vec2 p) {
    float angle = std::atan2(p.y, p.x) * 57.29578f - 90.0f;
    return angle < 0 ? angle + 360.0f : angle;
}

bool SteeringWheel180::StartsRound(eng::vec2 point, float radius) {
    // Near the top of the rim: within 60 degrees of straight up and outside the hub.
    return glm::length(point) > radius / 3 && point.y > std::abs(point.x) * 0.577f;
}

float SteeringWheel180::DragTurn(eng::vec2 from, eng::vec2 to, float radius, bool round) {
    const float hub = radius / 3;
    // A finger going round the rim turns the wheel by the angle it goes round, as a hand would.
    if (round && glm::length(from) > hub && glm::length(to) > hub)
        return eng::DeltaAngle(AngleOf(from), AngleOf(to));
    // Otherwise a sideways drag turns it the way the finger goes (right is clockwise), wherever on the
    // wheel it is: from the middle to the rim is full lock, half a turn, so a thumb reaches it without
    // leaving the wheel. Up and down at the sides still turn it as going round would.
    if (radius <= 0) return 0;
    const eng::vec2 move = to - from;
    const float sideways = -move.x / radius * 3.14159265f;
    const float upDown = from.x * move.y / std::max(glm::dot(from, from), hub * hub);
    return (sideways + upDown) * 57.29578f;
}

float SteeringWheel180::WheelRadius() const {
    const eng::vec2 size = steeringWheelArea->rectTransform()->rect().size();
    return std::min(size.x, size.y) / 2;
}

float SteeringWheel180::TouchAngle() {
    return AngleOf(TouchPoint());
}

eng::vec2 SteeringWheel180::TouchPoint() {
    const auto& fingers = steeringWheelArea->fingerIds;
    if (!fingers.empty()) {
        for (const auto& touch : eng::Input::touches()) {
            if (touch.fingerId != fingers.front()) continue;
            if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) continue;
            lastTouchScreenPos = touch.position;
            break;
        }
    }
    return steeringWheelArea->rectTransform()->ScreenToLocal(lastTouchScreenPos);
}

float SteeringWheel180::CalculateSteeringFactor() {
    if (!steeringWheelArea || !steeringWheelImage || !steeringWheelArea->rectTransform()) return 0;
    if (steeringWheelArea->pressed) {
        if (!rotating) {
            rotating = true;
            lastTouchAngle = TouchAngle();
            roundGesture = StartsRound(steeringWheelArea->rectTransform()->ScreenToLocal(lastTouchScreenPos),
                                       WheelRadius());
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
    const eng::RectTransform* area = steeringWheelArea->rectTransform();
    const eng::vec2 from = area->ScreenToLocal(lastTouchScreenPos);
    const eng::vec2 to = TouchPoint();
    const float t = AngleOf(to);
    float d = DragTurn(from, to, WheelRadius(), roundGesture);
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
