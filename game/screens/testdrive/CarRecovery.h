#pragma once
// Puts a lost test-drive car back on the road: one that the player drives but that cannot move (wedged
// against the fence or a tree), or one lying on its side or roof, is placed on the nearest point of the
// road's centre line, facing along the road, once that has lasted RESET_AFTER seconds of game time.
// Moving on its wheels starts the count again; standing still with the pedals let go only pauses it,
// so a player who pumps the gas against the fence is not stuck for ever. The test drive asks it every
// update with the game time; asking twice in a frame counts nothing twice.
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
    void Clear() {
        lostFor = 0;
        wasLost = false;
    }

    // Moves `car` onto the road point nearest to it, level, facing along the road, at rest. The road
    // is in the coordinates of `track`. Returns the new position.
    static eng::vec3 PutBack(eng::GameObject* car, const RoadLine& road, const eng::GameObject* track);

private:
    float lostFor = 0;  // game seconds seen stuck or tipped since the car last moved on its wheels
    float lastLook = 0;
    bool wasLost = false;  // at the last look
};

}  // namespace Gameplay
