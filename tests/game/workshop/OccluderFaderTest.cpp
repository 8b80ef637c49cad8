// Fading what stands between the workshop camera and its focus: a post in the line of sight fades to
// a quarter over a quarter second with the lit transparent shader, comes back with its own shader and
// colour once clear, and neither what stands aside nor the walls around the camera are touched.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/workshop/camera/OccluderFader.h"
#include "tests/game/workshop/WorkshopFixture.h"

namespace workshop_test {
namespace {

class OccluderFaderTest : public WorkshopWorld {
protected:
    eng::MeshRenderer* Piece(const char* name, eng::vec3 size, eng::vec3 at) {
        auto material = eng::Material::Create("_X/Diffuse", name);
        material->SetColor({0.2f, 0.5f, 0.6f, 1});
        return Box(name, size, at, nullptr, material)->GetComponent<eng::MeshRenderer>();
    }
    // `seconds` of updates at 60 a second, the camera at `eye` looking at the origin.
    void Run(OccluderFader& fader, float seconds, const std::vector<eng::MeshRenderer*>& candidates) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            fader.Update(eye, {eng::vec3(0, 1, 0), eng::vec3(0.3f, 1, 0)}, candidates, 1.0f / 60);
    }
    static eng::Shader* ShaderOf(eng::MeshRenderer* r) { return r->materials().front()->shader(); }
    static float AlphaOf(eng::MeshRenderer* r) { return r->materials().front()->color().a; }

    eng::vec3 eye{0, 1, -5};
};

TEST_F(OccluderFaderTest, WhatStandsInTheLineOfSightFadesOutAndComesBackWhole) {
    eng::MeshRenderer* post = Piece("Post", {0.3f, 3, 0.3f}, {0, 1.5f, -2.5f});
    eng::MeshRenderer* aside = Piece("Shelf", {0.5f, 2, 0.5f}, {3, 1, -2.5f});
    eng::MeshRenderer* walls = Piece("Walls", {12, 6, 12}, {0, 3, 0});  // the camera stands inside
    eng::Shader* own = ShaderOf(post);
    const std::vector<eng::MeshRenderer*> all{post, aside, walls};
    OccluderFader fader;

    Run(fader, 0.1f, all);
    EXPECT_EQ(ShaderOf(post)->name(), OccluderFader::FADE_SHADER);
    EXPECT_LT(AlphaOf(post), 1);
    EXPECT_GT(AlphaOf(post), OccluderFader::FADED_ALPHA) << "on its way out";
    Run(fader, 0.3f, all);
    EXPECT_NEAR(AlphaOf(post), OccluderFader::FADED_ALPHA, 1e-4f);
    EXPECT_TRUE(fader.IsFaded(post));
    for (auto* untouched : {aside, walls}) {
        EXPECT_EQ(ShaderOf(untouched), own) << untouched->gameObject()->GetName();
        EXPECT_FALSE(fader.IsFaded(untouched));
    }

    post->transform()->SetPosition({-3, 1.5f, -2.5f});  // out of the way
    Run(fader, 0.1f, all);
    EXPECT_GT(AlphaOf(post), OccluderFader::FADED_ALPHA) << "on its way back";
    Run(fader, 0.3f, all);
    EXPECT_EQ(ShaderOf(post), own);
    EXPECT_EQ(post->materials().front()->color(), eng::vec4(0.2f, 0.5f, 0.6f, 1));
    EXPECT_FALSE(fader.IsFaded(post));
}

TEST_F(OccluderFaderTest, ARendererNoLongerNamedOrReleasedGetsItsLookBack) {
    eng::MeshRenderer* post = Piece("Post", {0.3f, 3, 0.3f}, {0, 1.5f, -2.5f});
    eng::Shader* own = ShaderOf(post);
    OccluderFader fader;
    Run(fader, 0.5f, {post});
    ASSERT_TRUE(fader.IsFaded(post));
    Run(fader, 0.5f, {});
    EXPECT_EQ(ShaderOf(post), own) << "the focus moved on: no longer a candidate";
    Run(fader, 0.5f, {post});
    ASSERT_TRUE(fader.IsFaded(post));
    fader.Release(post);
    EXPECT_EQ(ShaderOf(post), own) << "at once";
    EXPECT_FLOAT_EQ(AlphaOf(post), 1);
}

// A panel that overlaps only the edge of a part in focus is no reason to fade it: with a share asked
// for, one point of ten is not enough, and a post before the whole car needs only one.
TEST_F(OccluderFaderTest, ASharedEdgeDoesNotFadeWhenAShareOfTheFocusIsAskedFor) {
    eng::MeshRenderer* edge = Piece("Fender", {0.2f, 0.2f, 0.2f}, {0, 1, -2.5f});
    std::vector<eng::vec3> focus{eng::vec3(0, 1, 0)};
    for (int i = 1; i < 10; ++i) focus.emplace_back(0.3f * static_cast<float>(i), 1, 0);  // beside it
    for (auto [share, fades] : {std::pair{0.2f, false}, std::pair{0.0f, true}}) {
        OccluderFader fader;
        for (int frame = 0; frame < 30; ++frame) fader.Update(eye, focus, {edge}, 1.0f / 60, share);
        EXPECT_EQ(fader.IsFaded(edge), fades) << share;
    }
}

}  // namespace
}  // namespace workshop_test
