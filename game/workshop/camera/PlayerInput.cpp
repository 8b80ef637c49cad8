#include "game/workshop/camera/PlayerInput.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "game/workshop/camera/PlayerInputInfo.h"

namespace Gameplay {

void PlayerInput::Init(std::function<void(Part* part)> partTapped, eng::Camera* cam,
                       CarForAssembling* forCar) {
    onPartTapped = std::move(partTapped);
    mainCam = cam;
    car = forCar;
    isMoving = false;
}

void PlayerInput::Update() {
    inputInfo = PlayerInputInfo::ConstructInputInfo();
    if (inputInfo.TouchDetected()) {
        if (!isMoving) {
            startPosition = inputInfo.position;
            isMoving = true;
        }
        lastInput = inputInfo.position;
        return;
    }
    if (!isMoving) return;
    isMoving = false;
    float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    eng::vec2 end(lastInput.x / w, lastInput.y / h), start(startPosition.x / w, startPosition.y / h);
    if (glm::length(end - start) >= MAXIMUM_SCREEN_DISTANCE_TO_ACCEPT_INPUT) return;
    if (Part* part = PickAt(lastInput); part != nullptr && onPartTapped) onPartTapped(part);
}

Part* PlayerInput::PickAt(const eng::vec3& screenPoint) {
    auto* cam = mainCam.Get();
    auto* forCar = car.Get();
    if (cam == nullptr || forCar == nullptr) return nullptr;
    eng::Ray ray = cam->ScreenPointToRay(screenPoint);
    if (!eng::Physics::Raycast(ray, raycastHit, PICK_DISTANCE, eng::LayerMask::GetMask({"NoCollide"})))
        return nullptr;
    eng::GameObject* hitObject = raycastHit.gameObject();
    if (hitObject == nullptr) return nullptr;
    eng::Transform* root = forCar->transform();
    if (hitObject->transform() != root && !hitObject->transform()->IsChildOf(root)) return nullptr;
    Part* part = forCar->FindPartByObject(hitObject);
    if (part == nullptr) {
        eng::Log::Warning("Couldn't find part " + hitObject->GetName());
        return nullptr;
    }
    if (part->partType != Part::PartType::Body) {
        eng::RaycastHit any;
        if (eng::Physics::Raycast(ray, any) && glm::length(any.point - raycastHit.point) > COVERED_DISTANCE)
            return nullptr;
    }
    return part;
}

}  // namespace Gameplay
