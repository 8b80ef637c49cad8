#pragma once
// The test-drive world (GameConfig::testWorldTemplate, "TestWorld" among the resources): a green field
// with a road loop longer than 1000 units, kerbs, cones, trees and low fences. A copy holds, under its
// root "TestWorld": Ground (with the box collider the wheels roll on, level with the road), Road,
// CentreLine, Kerbs, Cones, Trees, Fences, Sun (the light) and CarPivot, where the car starts on the
// road facing along the loop (counter-clockwise seen from above). The sky is SkyColour().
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
