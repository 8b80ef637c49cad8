// The test circuit as built: a loop the test distance covers in one to two laps, with bends a car
// takes at the test drive's top speed, room to run off before the fence, and nothing the car can hit
// that is not drawn.
#include <gtest/gtest.h>

#include <cmath>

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
};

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
    const eng::Bounds fence = Drawn("Fence"), trees = Drawn("Trees"), land = Drawn("Land");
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
        const eng::Bounds& drawn = owner == "FenceSide" ? fence : trees;
        (owner == "FenceSide" ? sides : trunks) += 1;
        EXPECT_TRUE(owner == "FenceSide" || owner == "Trunk") << owner << " is not drawn";
        const eng::vec3 half = box->size() / 2.0f;
        for (int k = 0; k < 8; ++k) {
            const eng::vec3 corner =
                box->center() +
                eng::vec3(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z);
            const eng::vec3 p = t->TransformPoint(corner);
            EXPECT_TRUE(glm::all(glm::lessThanEqual(p, drawn.max() + eng::vec3(0.5f))) &&
                        glm::all(glm::greaterThanEqual(p, drawn.min() - eng::vec3(0.5f))))
                << owner << " reaches outside what is drawn";
        }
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

}  // namespace
