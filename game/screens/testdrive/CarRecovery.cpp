/*
 * Times how long a car has been lost, then sets it back on the road. The caller polls Due and,
 * once that returns true, calls PutBack and then Clear, because Due neither moves the car nor
 * resets its own count.
 */
#include "game/screens/testdrive/CarRecovery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace Gameplay {

bool CarRecovery::Due(float now, bool pedalHeld, float speed, float upY) {
    const bool tipped = upY < TIPPED_UP;
    const bool still = speed < STUCK_SPEED;
    const bool lost = tipped || (still && pedalHeld);
    if (!tipped && !still) {
        Clear();  // moving on its wheels: fine
    } else if (lost && wasLost) {
        // Only the time between two lost looks in a row counts: lost at 10.0 and at 10.5 adds 0.5.
        // A look at a standing car with the pedals free breaks the chain but keeps the sum.
        lostFor += now - lastLook;
    }
    wasLost = lost;
    lastLook = now;
    return lost && lostFor >= RESET_AFTER;
}

eng::vec3 CarRecovery::PutBack(eng::GameObject* car, const RoadLine& road, const eng::GameObject* track) {
    eng::Transform* t = car->transform();
    if (road.Empty()) return t->position();
    const eng::Transform* frame = track != nullptr ? track->transform() : nullptr;
    const eng::vec3 local = frame != nullptr ? frame->InverseTransformPoint(t->position()) : t->position();
    const RoadLine::Place place = road.Nearest(local);
    eng::vec3 position = place.position;
    eng::vec3 forward = place.forward;
    if (frame != nullptr) {
        position = frame->TransformPoint(position);
        forward = frame->TransformDirection(forward);
    }
    position.y += DROP_HEIGHT;
    t->SetPositionAndRotation(position, eng::LookRotation(forward));
    if (auto* body = car->GetComponent<eng::Rigidbody>()) {
        // Otherwise the car would carry its old speed and spin into the new place.
        body->SetVelocity(eng::vec3(0));
        body->SetAngularVelocity(eng::vec3(0));
        body->WakeUp();
    }
    return position;
}

}  // namespace Gameplay
