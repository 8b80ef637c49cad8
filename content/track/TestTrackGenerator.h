#pragma once
// The test-drive world: a green field with a road loop longer than 1000 units, kerbs, cones, trees,
// low fences and the pivot where the car starts, as an object template.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace content {

class TestTrackGenerator {
public:
    static constexpr float ROAD_WIDTH = 10.0f;
    // The centre line of the loop, closed (the last point joins the first).
    static std::vector<eng::vec3> CentreLine();
    static float LoopLength();
    static eng::TemplatePtr MakeTemplate();
    static eng::vec3 SkyColour() { return {0.55f, 0.75f, 0.92f}; }
};

}  // namespace content
