/*
 * Turns a press and release on the drag area into a pick on the car. Update reads the finger each
 * frame, keeps where it started and where it was last seen, and compares the two on release. A
 * short enough move goes to PickNearest, which tries the exact point and then rings of points
 * around it. PickAt and PickNearest both rest on Pick, which casts the rays and gives null while
 * the camera or the car is missing.
 */
#include "game/workshop/camera/PlayerInput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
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
        // A released area reads as (0, 0, 0), so the last touched position is kept for the tap.
        lastInput = inputInfo.position;
        return;
    }
    if (!isMoving) return;
    isMoving = false;
    float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // Each axis is divided by its own size: on a 1000 by 2000 screen, 60 pixels across count 0.06
    // but 60 up count 0.03.
    eng::vec2 end(lastInput.x / w, lastInput.y / h), start(startPosition.x / w, startPosition.y / h);
    if (glm::length(end - start) >= MAXIMUM_SCREEN_DISTANCE_TO_ACCEPT_INPUT) return;
    if (Part* part = PickNearest(lastInput, NearPickRadius()); part != nullptr && onPartTapped)
        onPartTapped(part);
}

Part* PlayerInput::PickAt(const eng::vec3& screenPoint) {
    bool touchedCar = false;
    return Pick(screenPoint, touchedCar, true);
}

Part* PlayerInput::PickNearest(const eng::vec3& screenPoint, float radius) {
    bool touchedCar = false;
    // A covered part, or a car object without a part, ends the search here, so no neighbour is
    // picked in its place.
    if (Part* part = Pick(screenPoint, touchedCar, true); part != nullptr || touchedCar) return part;
    // Ring by ring outward, so the first ring that picks anything holds the nearest part.
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // The small margin keeps the outermost ring despite float rounding.
    for (float r = NEAR_PICK_STEP_PIXELS; r <= radius + 1e-3f; r += NEAR_PICK_STEP_PIXELS) {
        // Spaces the points about one step apart: radius 4 needs 7 and is raised to 8, radius 40
        // gets 63.
        const int points = std::max(
            8, static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * r / NEAR_PICK_STEP_PIXELS)));
        for (int i = 0; i < points; ++i) {
            const float a =
                2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
            const eng::vec3 p = screenPoint + eng::vec3(std::cos(a) * r, std::sin(a) * r, 0);
            if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
            bool touched = false;
            if (Part* part = Pick(p, touched, false)) return part;
        }
    }
    return nullptr;
}

float PlayerInput::NearPickRadius() {
    const auto canvases = eng::Canvas::AllCanvases();
    const float scale = canvases.empty() ? 1.0f : canvases.front()->scaleFactor();
    return NEAR_PICK_REFERENCE_PIXELS * (scale > 0 ? scale : 1.0f);
}

Part* PlayerInput::Pick(const eng::vec3& screenPoint, bool& touchedCar, bool report) {
    touchedCar = false;
    auto* cam = mainCam.Get();
    auto* forCar = car.Get();
    if (cam == nullptr || forCar == nullptr) return nullptr;
    eng::Ray ray = cam->ScreenPointToRay(screenPoint);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray, hit, PICK_DISTANCE, eng::LayerMask::GetMask({"NoCollide"})))
        return nullptr;
    eng::GameObject* hitObject = hit.gameObject();
    if (hitObject == nullptr) return nullptr;
    eng::Transform* root = forCar->transform();
    if (hitObject->transform() != root && !hitObject->transform()->IsChildOf(root)) return nullptr;
    touchedCar = true;
    if (report) raycastHit = hit;
    Part* part = forCar->FindPartByObject(hitObject);
    if (part == nullptr) {
        if (report) eng::Log::Warning("Couldn't find part " + hitObject->GetName());
        return nullptr;
    }
    if (part->partType != Part::PartType::Body) {
        eng::RaycastHit any;
        // This ray takes no layer mask, so it can meet what the first one passed through. A first
        // hit 0.5 in front covers the part.
        if (eng::Physics::Raycast(ray, any) && glm::length(any.point - hit.point) > COVERED_DISTANCE)
            return nullptr;
    }
    return part;
}

}  // namespace Gameplay
