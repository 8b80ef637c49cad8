#pragma once
// The one way automation commands touch the screen: with a finger that is not down already (a script
// may be holding one with `touch down`) and over whole frames, so that the game has seen the touch when
// the command answers.
#include "engine/core/Math.h"

namespace eng {

class AutomationTouch {
public:
    static bool FingerDown(int fingerId);
    // The lowest finger id that is not down.
    static int FreeFinger();
    // Down at the point, `framesDown` frames, up at the same point, `framesUp` frames.
    static void Tap(vec2 at, int framesDown = 1, int framesUp = 1);
    static void RunFrames(int frames);
};

}  // namespace eng
