#pragma once
// Tap-to-pick on the workshop car: a touch of the current drag area that ends within 0.07 of the
// screen (x by width, y by height) from where it began is a tap; the part under it goes to `onPartTapped`
// (the repair overview's handler), unless (outside the body area) something else covers it. Added to the
// workshop camera.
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

protected:
    void Update() override;
};

}  // namespace Gameplay
