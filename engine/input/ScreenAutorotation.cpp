/*
 * Holds one process-wide set of allowed rotations, read and replaced whole, by value.
 */
#include "engine/input/Screen.h"

namespace eng {

namespace {
Screen::Autorotation allowedRotations;
}

Screen::Autorotation Screen::autorotation() {
    return allowedRotations;
}
void Screen::SetAutorotation(Autorotation allowed) {
    allowedRotations = allowed;
}

}  // namespace eng
