#pragma once
// Puts a lost test-drive car back on the road: one that the player drives but that cannot move (wedged
// against the fence or a tree), or one lying on its side or roof, is placed on the nearest point of the
// road's centre line, facing along the road, once that has lasted RESET_AFTER seconds of game time.
// The test drive asks it every update; the clock is absolute, so asking twice in a frame is harmless.
#include "game/screens/testdrive/RoadLine.h"

namespace eng {
class GameObject;
}

namespace Gameplay {

class CarRecovery {
public:
    static constexpr float RESET_AFTER = 3.0f;  // seconds of game time
    // Slower than this (metres a second) with a pedal held is stuck: a car that reverses or
    // creeps away from an obstacle passes it within a few tenths of a second.
    static constexpr float STUCK_SPEED = 0.25f;
    // The car's up direction this little above the horizon (0.3: tilted beyond 72 degrees) is lying
    // on its side or roof: the wheels no longer carry it.
    static constexpr float TIPPED_UP = 0.3f;
    // Dropped this high above the road, so that the wheels settle onto it.
    static constexpr float DROP_HEIGHT = 0.3f;

    // Whether the car is due to be put back at `now` (game seconds), given what it does now.
    bool Due(float now, bool pedalHeld, float speed, float upY);
    // Forgets what was seen so far (after a put-back, or when the drive starts).
    void Clear() { lostSince = -1; }

    // Moves `car` onto the road point nearest to it, level, facing along the road, at rest. The road
    // is in the coordinates of `track`. Returns the new position.
    static eng::vec3 PutBack(eng::GameObject* car, const RoadLine& road, const eng::GameObject* track);

private:
    float lostSince = -1;  // game time when the car was first seen stuck or tipped; -1 while it is fine
};

}  // namespace Gameplay
