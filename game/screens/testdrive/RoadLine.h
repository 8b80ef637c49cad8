#pragma once
// The centre line of the test track's road, a closed loop in driving order in the track's own
// coordinates. The test drive asks it where the road nearest to a lost car runs, to put the car back.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace Gameplay {

class RoadLine {
public:
    struct Place {
        eng::vec3 position{0};       // on the centre line
        eng::vec3 forward{0, 0, 1};  // along the road in driving order, level
        std::size_t segment = 0;     // the segment from point `segment` to the next one
    };

    RoadLine() = default;
    explicit RoadLine(std::vector<eng::vec3> loop) : points(std::move(loop)) {}

    const std::vector<eng::vec3>& Points() const { return points; }
    bool Empty() const { return points.size() < 2; }
    // The point of the loop nearest to `p` (distance measured on the ground, heights ignored).
    Place Nearest(const eng::vec3& p) const;
    // The whole length of the loop.
    float Length() const;

private:
    std::vector<eng::vec3> points;
};

}  // namespace Gameplay
