/*
 * Casts rays at box and mesh colliders and checks which collider is reported, how far away it is
 * and which body it belongs to. Most scenes put shapes on the z axis and shoot from the origin
 * along +Z, so the expected distance is the z of the front face. Queries follow scene changes
 * directly, without a step, to show that the world picks up moved, disabled or destroyed colliders
 * by itself.
 */
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {

class RaycastTest : public test::PhysicsFixture {};

// All three boxes lie on the same ray, so only the mask and the maximum distance decide which one
// is hit.
TEST_F(RaycastTest, NearestHitHonoursLayerMaskAndDistance) {
    auto* near = Box("near", {0, 0, 5}, vec3(1));           // front face at z = 4.5
    auto* far = Box("far", {0, 0, 10}, vec3(1), 8);         // NoCollide, front face at 9.5
    auto* ignored = Box("ignored", {0, 0, 2}, vec3(1), 2);  // Ignore Raycast
    const std::uint32_t noCollide = LayerMask::GetMask({"NoCollide"});
    struct Case {
        const char* name;
        float maxDistance;
        std::uint32_t mask;
        Collider* expected;
        float distance;
    };
    // A null expected collider means a miss. Distances are the centre less half the size, such as
    // 2 - 0.5 = 1.5 for the nearest box.
    const std::vector<Case> cases = {
        {"default layers skip Ignore Raycast", Physics::Infinity, Physics::DefaultRaycastLayers, near, 4.5f},
        {"every layer", Physics::Infinity, LayerMask::Everything, ignored, 1.5f},
        {"only NoCollide", Physics::Infinity, noCollide, far, 9.5f},
        {"only NoCollide, within 100", 100, noCollide, far, 9.5f},
        {"short of the first box", 4.4f, Physics::DefaultRaycastLayers, nullptr, 0},
        {"just reaching it", 4.6f, Physics::DefaultRaycastLayers, near, 4.5f},
        {"NoCollide out of reach", 9, noCollide, nullptr, 0},
        {"empty mask", Physics::Infinity, 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        // The remaining checks describe a hit, so cases that expect a miss end here.
        if (!found) continue;
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_EQ(hit.gameObject(), c.expected->gameObject());
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // The ray starts at the origin with a unit direction along z, so the z of the point equals
        // the distance.
        EXPECT_NEAR(hit.point.z, c.distance, 0.02f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
        // These boxes have no Rigidbody on them or on a parent.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(RaycastTest, CollidersFollowTransformsAndLeaveWhenDisabled) {
    auto* box = Box("box", {0, 0, 5}, vec3(1));
    RaycastHit hit;
    const Ray ray({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(ray, hit));

    box->transform()->SetPosition({0, 0, 8});  // no step in between
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    // The front face is at 8 - 0.5.
    EXPECT_NEAR(hit.distance, 7.5f, 0.02f);

    // Scaling by 3 makes the half size 1.5, which brings the front face to 8 - 1.5 = 6.5.
    box->transform()->SetLocalScale(vec3(3));
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 0.02f);

    // The box now spans x from 3.5 to 6.5, clear of the ray at x = 0.
    box->transform()->SetPosition({5, 0, 8});
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box->transform()->SetPosition({0, 0, 8});

    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(ray, hit));

    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray, hit));

    auto* parent = GameObject::Create("parent");
    box->transform()->SetParent(parent->transform());
    // The box goes from z = 8 to z = 4 and is still scaled by 3, so its face is at 4 - 1.5 = 2.5.
    parent->transform()->SetPosition({0, 0, -4});  // the child moves with its parent
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);

    // Destroying the parent takes the child with it. The count shows that the collider has left
    // the world, not merely that the ray missed it.
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(RaycastTest, MeshCollidersConvexOrTrianglesAndReplacedMeshes) {
    // A square of side 2 facing the ray, 6 units away.
    const std::vector<vec3> square = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const std::vector<std::uint32_t> twoTriangles = {0, 1, 2, 0, 2, 3};
    auto* go = GameObject::Create("panel");
    go->transform()->SetPosition({0, 0, 6});
    auto* mesh = go->AddComponent<MeshCollider>();
    mesh->SetMesh(square, twoTriangles);
    RaycastHit hit;
    // The second ray runs at x = 1.5, outside the square, which ends at x = 1, but inside the
    // cube, which reaches x = 2. It tells the two shapes apart.
    const Ray centre({0, 0, 0}, {0, 0, 1}), offCentre({1.5f, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(centre, hit));
    EXPECT_NEAR(hit.distance, 6, 0.01f);
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_FALSE(Physics::Raycast(offCentre, hit));

    // A cube of side 4 as a convex hull (its corners only).
    std::vector<vec3> cube;
    for (float x : {-2.0f, 2.0f})
        for (float y : {-2.0f, 2.0f})
            for (float z : {-2.0f, 2.0f}) cube.emplace_back(x, y, z);
    // No indices are given, since a hull needs only points. The near face is at 6 - 2 = 4.
    mesh->SetMesh(cube, {});
    mesh->SetConvex(true);
    ASSERT_TRUE(Physics::Raycast(offCentre, hit));
    EXPECT_NEAR(hit.distance, 4, 0.02f);

    mesh->SetMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(centre, hit));
    mesh->SetConvex(false);
    mesh->SetMesh(square, {0, 1, 7});  // an index past the vertices gives no shape
    // Capture starts after SetMesh, so the message has to come from the query: the bad index is
    // reported when the ray is cast.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Physics::Raycast(centre, hit));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("out of range"), std::string::npos);
}

TEST_F(RaycastTest, PartsOfABodyAreHitAsThemselvesWhereverTheBodyWent) {
    auto* car = GameObject::Create("car");
    auto* body = car->AddComponent<Rigidbody>();
    car->transform()->SetPosition({0, 10, 0});
    auto* chassis = Box("chassis", {0, 10, 0}, {2, 1, 4}, 0, car->transform());
    // The door spans x from 1.0 to 1.2, so a ray coming from +X meets its outer face at 1.2.
    auto* door = Box("door", {1.1f, 10, 0}, {0.2f, 1, 1}, 8, car->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {-1, 0, 0}, hit, 100, LayerMask::GetMask({"NoCollide"})));
    EXPECT_EQ(hit.collider, door);
    // The door has no Rigidbody of its own; the hit reports the one on its parent.
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.x, 1.2f, 0.02f);

    Run(1);  // falls about 4.9 m
    const float y = car->transform()->position().y;
    // 1.02 is 50 * 51 * 0.02^2, the sum over 50 discrete steps, which puts the car near y = 5.
    EXPECT_NEAR(y, 10 - 0.5f * 9.81f * 1.02f, 0.25f);
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, chassis);
    // The chassis is 1 high, so its top is half a unit above the car's position.
    EXPECT_NEAR(hit.point.y, y + 0.5f, 0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 100, LayerMask::GetMask({"Render"})));
}

}  // namespace
