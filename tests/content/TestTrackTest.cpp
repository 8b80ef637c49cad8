// The test circuit as built: a loop the test distance covers in one to two laps, with bends a car
// takes at the test drive's top speed, room to run off before the fence, and nothing the car can hit
// that is not drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/track/TestTrackGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/testdrive/TestWorldConfig.h"

using content::TestTrackGenerator;

namespace {

float DistanceToSegment(eng::vec2 p, eng::vec2 a, eng::vec2 b) {
    const eng::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

TEST(TestTrack, ALoopWithRoomAroundIt) {
    const auto line = TestTrackGenerator::CentreLine();
    const float length = TestTrackGenerator::LoopLength();
    // The default test distance (1000) is one to two laps.
    EXPECT_GT(length, 500);
    EXPECT_LT(length, 1000);
    EXPECT_GT(TestTrackGenerator::TightestBend(), 35) << "taken at the top speed on the road";
    const auto outline = TestTrackGenerator::FieldOutline();
    float nearestFence = 1e9f, nearestOtherPart = 1e9f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const eng::vec2 p{line[i].x, line[i].z};
        for (std::size_t k = 0; k < outline.size(); ++k)
            nearestFence =
                std::min(nearestFence, DistanceToSegment(p, outline[k], outline[(k + 1) % outline.size()]));
        for (std::size_t j = 0; j < line.size(); ++j) {
            const std::size_t apart =
                std::min((i + line.size() - j) % line.size(), (j + line.size() - i) % line.size());
            if (apart * 2.0f > 100)
                nearestOtherPart =
                    std::min(nearestOtherPart, glm::length(p - eng::vec2(line[j].x, line[j].z)));
        }
    }
    EXPECT_GT(nearestFence, 30) << "run-off between the road and the fence";
    EXPECT_GT(nearestOtherPart, 3 * TestTrackGenerator::ROAD_WIDTH) << "the road never runs beside itself";
}

class TestTrackWorld : public ::testing::Test {
protected:
    eng::Runtime runtime{eng::RuntimeConfig{.virtualClock = true}};
    eng::PhysicsWorld physics;
    eng::GameObject* world = TestTrackGenerator::MakeTemplate()->Instantiate();

    eng::Bounds Drawn(const std::string& name) const {
        eng::Transform* t = world->transform()->Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t != nullptr ? t->GetComponent<eng::MeshRenderer>()->bounds() : eng::Bounds{};
    }
    std::vector<eng::Bounds> Pieces() const {
        std::vector<eng::Bounds> out;
        eng::Transform* scenery = world->transform()->Find("Scenery");
        EXPECT_NE(scenery, nullptr);
        if (scenery != nullptr)
            for (auto* r : scenery->gameObject()->GetComponentsInChildren<eng::MeshRenderer>())
                out.push_back(r->bounds());
        return out;
    }
};

bool Inside(eng::vec3 p, const eng::Bounds& b, float slack) {
    return glm::all(glm::lessThanEqual(p, b.max() + eng::vec3(slack))) &&
           glm::all(glm::greaterThanEqual(p, b.min() - eng::vec3(slack)));
}

// The car starts on the centre line facing along the loop, and the drive gets that line.
TEST_F(TestTrackWorld, TheCarStartsOnTheRoadFacingAlongIt) {
    auto* config = world->GetComponent<Gameplay::TestWorldConfig>();
    ASSERT_NE(config, nullptr);
    ASSERT_FALSE(config->road.Empty());
    eng::Transform* pivot = config->carPivot->transform();
    const auto place = config->road.Nearest(pivot->position());
    EXPECT_LT(glm::length(place.position - pivot->position()), 0.05f);
    EXPECT_GT(glm::dot(pivot->forward(), place.forward), 0.99f);
    EXPECT_EQ(config->road.Points().size(), TestTrackGenerator::CentreLine().size());
}

// Every collider is something drawn: the field under the wheels, the fence's sides, the trunks of the
// trees inside the fence. Beyond the fence the land reaches past the chase camera's far plane.
TEST_F(TestTrackWorld, NoInvisibleWallAndNoEdgeOfTheWorld) {
    const eng::Bounds fence = Drawn("Fence"), land = Drawn("Land");
    const std::vector<eng::Bounds> pieces = Pieces();
    int sides = 0, trunks = 0;
    for (auto* box : world->GetComponentsInChildren<eng::BoxCollider>()) {
        eng::Transform* t = box->transform();
        const std::string owner = t->gameObject()->GetName();
        if (owner == "Field") {
            // The ground the wheels roll on, level with the road, under the whole fenced field.
            const eng::vec3 top = t->TransformPoint(box->center() + eng::vec3(0, box->size().y / 2, 0));
            EXPECT_NEAR(top.y, TestTrackGenerator::ROAD_HEIGHT, 1e-4f);
            for (eng::vec2 corner : TestTrackGenerator::FieldOutline()) {
                const eng::vec3 local = t->InverseTransformPoint({corner.x, top.y, corner.y}) - box->center();
                EXPECT_LE(std::abs(local.x), box->size().x / 2);
                EXPECT_LE(std::abs(local.z), box->size().z / 2);
            }
            continue;
        }
        (owner == "FenceSide" ? sides : trunks) += 1;
        EXPECT_TRUE(owner == "FenceSide" || owner == "Trunk") << owner << " is not drawn";
        const eng::vec3 half = box->size() / 2.0f;
        std::vector<eng::vec3> corners;
        for (int k = 0; k < 8; ++k)
            corners.push_back(t->TransformPoint(box->center() + eng::vec3(k & 1 ? half.x : -half.x,
                                                                          k & 2 ? half.y : -half.y,
                                                                          k & 4 ? half.z : -half.z)));
        // A fence side lies along the rails; a trunk stands in one piece of the scenery.
        const auto holds = [&](const eng::Bounds& drawn) {
            return std::all_of(corners.begin(), corners.end(),
                               [&](eng::vec3 p) { return Inside(p, drawn, 0.5f); });
        };
        EXPECT_TRUE(owner == "FenceSide" ? holds(fence) : std::any_of(pieces.begin(), pieces.end(), holds))
            << owner << " reaches outside what is drawn";
    }
    EXPECT_EQ(sides, static_cast<int>(TestTrackGenerator::FieldOutline().size()));
    EXPECT_GT(trunks, 0);
    const float farPlane = TestTrackGenerator::VIEW_DISTANCE;
    for (eng::vec2 corner : TestTrackGenerator::FieldOutline()) {
        EXPECT_LT(land.min().x, corner.x - farPlane);
        EXPECT_GT(land.max().x, corner.x + farPlane);
        EXPECT_LT(land.min().z, corner.y - farPlane);
        EXPECT_GT(land.max().z, corner.y + farPlane);
    }
}

// The posts, trees and cones are drawn in pieces of the ground, so that the chase camera leaves out
// what is behind it: many pieces, none reaching across much of the field.
TEST_F(TestTrackWorld, TheSceneryIsInPiecesTheCameraCanLeaveOut) {
    const std::vector<eng::Bounds> pieces = Pieces();
    EXPECT_GE(pieces.size(), 12u);
    const eng::Bounds fence = Drawn("Fence");
    const eng::vec3 field = fence.max() - fence.min();
    for (const eng::Bounds& piece : pieces) {
        const eng::vec3 size = piece.max() - piece.min();
        EXPECT_LT(std::max(size.x, size.z), std::min(field.x, field.z) / 2) << "a piece spans the field";
    }
}

}  // namespace
