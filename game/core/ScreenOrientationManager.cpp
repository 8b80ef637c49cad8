/*
 * Turns the configured orientation into the pair of rotations the screen may take, then switches
 * the screen to automatic rotation within that pair.
 */
#include "game/core/ScreenOrientationManager.h"

#include "engine/input/Screen.h"

namespace Common::Managers {

void ScreenOrientationManager::Init() {
    eng::Screen::Autorotation allowed;
    switch (orientation) {
        case EOrientation::PORTRAIT:
            allowed = {.portrait = true,
                       .portraitUpsideDown = true,
                       .landscapeLeft = false,
                       .landscapeRight = false};
            break;
        case EOrientation::LANDSCAPE:
            allowed = {.portrait = false,
                       .portraitUpsideDown = false,
                       .landscapeLeft = true,
                       .landscapeRight = true};
            break;
        default:
            // Any value besides the two known ones leaves the screen settings as they were.
            return;
    }
    // The allowed set goes in first, so that automatic rotation starts out already restricted.
    eng::Screen::SetAutorotation(allowed);
    eng::Screen::SetOrientation(eng::ScreenOrientation::AutoRotation);
}

}  // namespace Common::Managers
