#pragma once
// Tap-to-pick on the workshop car: a touch of the current drag area that ends within 0.07 of the
// screen (x by width, y by height) from where it began is a tap; the part under it goes to `onPartTapped`
// (the repair overview's handler), unless (outside the body area) something else covers it. A tap that
// misses the car's parts takes the nearest part a tap could pick within a finger's width, so that small
// parts are easy to hit. Added to the workshop camera.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/camera/CurrentInputInfo.h"

namespace Gameplay {

class PlayerInput final : public eng::Behaviour {
public:
    static constexpr float MAXIMUM_SCREEN_DISTANCE_TO_ACCEPT_INPUT = 0.07f;
    static constexpr float PICK_DISTANCE = 100;
    static constexpr float COVERED_DISTANCE = 0.22f;  // world units between the part's hit and the first hit
    static constexpr float NEAR_PICK_REFERENCE_PIXELS = 40;  // about a finger's width on the reference canvas
    static constexpr float NEAR_PICK_STEP_PIXELS = 4;        // between the rings (and points) searched

    std::function<void(Part* part)> onPartTapped;
    eng::Handle<eng::Camera> mainCam;
    eng::Handle<CarForAssembling> car;
    eng::RaycastHit raycastHit;
    CurrentInputInfo inputInfo;
    eng::vec3 lastInput{0};
    bool isMoving = false;
    eng::vec3 startPosition{0};

    void Init(std::function<void(Part* part)> partTapped, eng::Camera* cam, CarForAssembling* car);
    // The part a tap at this screen point would pick, or null; what the tap and automation share.
    Part* PickAt(const eng::vec3& screenPoint);
    // What a tap here picks: the part under it; when the tap misses every part (no part of the car
    // under it at all), the part that PickAt finds nearest to it within `radius` screen pixels.
    Part* PickNearest(const eng::vec3& screenPoint, float radius);
    // NEAR_PICK_REFERENCE_PIXELS in screen pixels, through the scale of the screen's canvas.
    static float NearPickRadius();

protected:
    void Update() override;

private:
    // `touchedCar`: the ray met one of the car's parts (picked or not); `report`: warn of an object
    // that belongs to no part.
    Part* Pick(const eng::vec3& screenPoint, bool& touchedCar, bool report);
};

}  // namespace Gameplay
