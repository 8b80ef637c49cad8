#pragma once
// The test-drive world (GameConfig::testWorldTemplate, "TestWorld" among the resources): a closed
// circuit of about 750 units on a fenced green field, with kerbs in the bends, gravel run-off outside
// the tight ones, a start line, cones, trees and hills beyond the fence under a sky colour. A copy
// holds, under its root "TestWorld": Field (the grass, with the box collider the wheels roll on, level
// with the road), Land (the country beyond the fence, drawn only), Road, Markings, Kerbs, RunOff,
// Fence (its rails, with a box collider per side), Scenery (a SceneryPiece per square of ground with the
// fence posts, trees and cones standing on it, and a Trunk collider per tree inside the fence), Hills,
// Sun (the light) and CarPivot, where the car starts on the road facing along the loop. The root's
// TestWorldConfig carries the centre line for the drive.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace content {

class TestTrackGenerator {
public:
    static constexpr float ROAD_WIDTH = 10.0f;
    static constexpr float ROAD_HEIGHT = 0.52f;  // the top of the field's collider, where wheels roll
    // Bends tighter than this radius get kerbs; tighter than RUN_OFF_RADIUS also gravel outside.
    static constexpr float KERB_RADIUS = 150.0f;
    static constexpr float RUN_OFF_RADIUS = 70.0f;
    // How far the chase camera sees; the land beyond the fence reaches further from anywhere inside.
    static constexpr float VIEW_DISTANCE = 1500.0f;

    // The centre line of the loop in driving order, closed (the last point joins the first), one
    // point about every two units, at height 0.
    static std::vector<eng::vec3> CentreLine();
    static float LoopLength();
    // The smallest radius of the centre line's bends.
    static float TightestBend();
    // Where the car starts on the centre line (an index into CentreLine()).
    static std::size_t StartIndex();
    // The fenced field's outline on the ground (x, z), counter-clockwise seen from above.
    static std::vector<eng::vec2> FieldOutline();
    static eng::TemplatePtr MakeTemplate();
    static eng::vec3 SkyColour() { return {0.55f, 0.75f, 0.92f}; }
};

}  // namespace content
