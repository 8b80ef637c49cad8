#pragma once
// A development aid: a small plate in the top-left corner with the frame time (the mean of the last
// half second of real time), the renderer's own time and the draw calls of the cameras and of the UI,
// so that what a screen costs can be seen in the window. Installed by the engine in development
// builds when REPAIRSHOP_FRAME_STATS is set; it lives across scene loads.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eng {

class Text;

class FrameStatsOverlay final : public Behaviour {
public:
    // Creates the overlay's canvas (kept across scene loads) once; later calls do nothing.
    static FrameStatsOverlay* Install();

    void LateUpdate() override;

private:
    Handle<Text> label;
    double windowStart = -1;
    int framesInWindow = 0;
    double shownMilliseconds = 0;
};

}  // namespace eng
