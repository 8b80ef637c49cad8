/*
 * Checks the rotation convention, the composing of poses through parents, reparenting, sibling
 * order and aiming. Each test builds a small hierarchy, sets poses and reads them back at once; no
 * frame is run, so results must not depend on one. Expected values are worked out by hand and
 * compared within a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace eng;

namespace {
void ExpectNear(const vec3& a, const vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime runtime;
};
}  // namespace

TEST_F(TransformTest, EulerFollowsYawThenPitchThenRollAndRoundTrips) {
    // These three lines pin down the direction of positive angles: yaw turns forward to the right,
    // pitch tips it down, and roll lifts right to up.
    ExpectNear(Euler(0, 90, 0) * VEC_FORWARD, VEC_RIGHT);
    ExpectNear(Euler(90, 0, 0) * VEC_FORWARD, vec3(0, -1, 0));
    ExpectNear(Euler(0, 0, 90) * VEC_RIGHT, VEC_UP);
    struct Case {
        vec3 euler;
    };
    for (auto c : {Case{{10, 20, 30}}, Case{{350, 100, 5}}, Case{{45, 270, 180}}, Case{{0, 0, 0}}}) {
        quat q = Euler(c.euler);
        vec3 back = ToEuler(q);
        // Compares rotations and not angles, because different triples can describe one rotation:
        // 350 degrees may come back as -10.
        EXPECT_LT(Angle(Euler(back), q), 0.01f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({0, 0, 1});
    // Scale, then rotate, then move: (0,0,1) becomes (0,0,2), yaw 90 makes it (2,0,0), and adding
    // (10,0,0) gives (12,0,0).
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), VEC_RIGHT);
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    // The same steps undone in reverse: (2,0,0), then (0,0,2), then (0,0,1).
    ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 0});
    // Moving the parent moves the child, through the cache.
    parent->transform()->SetPosition({0, 5, 0});
    ExpectNear(child->transform()->position(), {2, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsOrDropsTheWorldPose) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->transform()->SetPosition({1, 2, 3});
    b->transform()->SetPosition({10, 0, 0});
    b->transform()->SetRotation(Euler(0, 180, 0));
    a->transform()->SetParent(b->transform(), true);
    ExpectNear(a->transform()->position(), {1, 2, 3});
    auto* c = GameObject::Create("C");
    c->transform()->SetLocalPosition({1, 0, 0});
    c->transform()->SetParent(b->transform(), false);
    ExpectNear(c->transform()->localPosition(), {1, 0, 0});
    // The local offset (1,0,0) is kept and b's half turn makes it (-1,0,0), so the world position
    // is 10 - 1 = 9.
    ExpectNear(c->transform()->position(), {9, 0, 0});
}

TEST_F(TransformTest, SiblingOrder) {
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p->transform());
    auto* b = GameObject::Create("B", p->transform());
    auto* c = GameObject::Create("C", p->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());
    // The order goes from A B C to C A B by the move above, and to C B A by this one.
    a->transform()->SetSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(p->transform()->GetChild(2), a->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    // Moving a subtree under its own child is refused.
    p->transform()->SetParent(a->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST_F(TransformTest, RotateAroundAndLookAt) {
    auto* go = GameObject::Create("G");
    go->transform()->SetPosition({1, 0, 0});
    go->transform()->RotateAround({0, 0, 0}, VEC_UP, 90);
    // A quarter turn about up takes right to backward, the same sense as yaw.
    ExpectNear(go->transform()->position(), {0, 0, -1});
    go->transform()->LookAt({0, 0, 5});
    ExpectNear(go->transform()->forward(), VEC_FORWARD);
}
