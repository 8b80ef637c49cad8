// The road's nearest place: on the nearest segment (the closing one included), the road's direction
// there in driving order, heights ignored.
#include <gtest/gtest.h>

#include "game/screens/testdrive/RoadLine.h"

using Gameplay::RoadLine;

TEST(RoadLine, NearestPlaceOnTheLoopFacingAlongIt) {
    // A 100 × 100 square driven counter-clockwise seen from above (+x, then +z, then -x, then -z).
    const RoadLine road({{0, 1, 0}, {100, 1, 0}, {100, 1, 100}, {0, 1, 100}});
    struct Case {
        const char* name;
        eng::vec3 at, position, forward;
        std::size_t segment;
    };
    const Case cases[] = {
        {"beside the first side", {30, 5, -20}, {30, 1, 0}, {1, 0, 0}, 0},
        {"inside, nearer the second", {90, 0, 40}, {100, 1, 40}, {0, 0, 1}, 1},
        {"beside the third", {60, 0, 130}, {60, 1, 100}, {-1, 0, 0}, 2},
        {"beside the closing side", {-15, 0, 70}, {0, 1, 70}, {0, 0, -1}, 3},
        {"beyond a corner", {120, 0, -30}, {100, 1, 0}, {1, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        const RoadLine::Place place = road.Nearest(c.at);
        EXPECT_NEAR(glm::length(place.position - c.position), 0, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(place.forward - c.forward), 0, 1e-4f) << c.name;
        EXPECT_EQ(place.segment, c.segment) << c.name;
    }
    EXPECT_FLOAT_EQ(road.Length(), 400);
    EXPECT_TRUE(RoadLine().Empty());
}
