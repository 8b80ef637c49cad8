// The hand-repair minigame: the rubbing rule on a part's vertex colours, and the screen on the real
// game with a part of its own: the damage look, the clean share, the fade, the popup and abandoning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/Content.h"
#include "content/geometry/EngineMesh.h"
#include "content/geometry/Shapes.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/StateMachineManager.h"
#include "game/screens/minigame/CleanInput.h"
#include "game/screens/minigame/FixPartMinigameState.h"
#include "game/screens/popups/GenericPopupState.h"

using namespace Common::Managers;
using Gameplay::CleanInput;

namespace {

// Runs the minigame on a simulated 60 Hz runtime, against one hand-built part whose placement,
// scale, layer and health all differ from the defaults. A test calls Start to push the screen,
// feeds touches through the static input or calls the rubbing rule directly, then reads the result
// from the part's own mesh, material and transform. Dirt is the alpha of each vertex colour, so
// the part itself shows the progress. Frames must run after injected touches and after screen
// changes before their effects are read from the stack. The screen gets a raw pointer to the
// fixture's part, so the part has to outlive it.
class MinigameTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::SetResolution(1280, 720);
        // Input is static and outlives a test, so touches left over from the previous one are
        // cleared before the runtime exists.
        eng::Input::Reset();
        runtime =
            std::make_unique<eng::Runtime>(eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60});
        runtime->SetService<eng::Prefs>(&prefs);
        runtime->AddSubsystem(&input);
        runtime->AddSubsystem(&physics);
        content::RegisterAll();
        eng::SceneManager::LoadScene(content::FirstScene());
        Frames(3);

        // The parent is off the origin, so the part's world position, (0.2, -0.1, 3) + (0.1, 0.05,
        // 0) = (0.3, -0.05, 3), differs from its local one and a put-back under the wrong parent
        // shows.
        auto* area = eng::GameObject::Create("Engine");
        area->transform()->SetPosition({0.2f, -0.1f, 3});
        parent = area->transform();
        auto data = std::make_shared<content::MeshData>(
            content::shapes::RoundedBox({0.8f, 0.6f, 0.5f}, 0.05f, eng::vec4(1), 2));
        material = eng::Material::Create("_X/Vertex Color", "Metal");
        auto* go = content::MakeMeshObject("空气滤清器", data, material, area->transform());
        go->transform()->SetLocalPosition({0.1f, 0.05f, 0});
        // Scale 1.5 and layer 3 are values the minigame replaces, with 1 and the Render layer, so
        // a restore that was skipped can be told from one that happened.
        go->transform()->SetLocalScale(eng::vec3(1.5f));
        go->SetLayer(3);
        child = eng::GameObject::Create("Clip", go->transform());
        part.Name = "空气滤清器";
        // Neither 0 nor 100: a repair must raise it to 100 and an abandoned one must leave exactly
        // 65.
        part.Health = 65;
        part.gameobject = go;
        Frames(1);
    }
    void TearDown() override {
        // The runtime goes first, while the services and subsystems it holds by address are still
        // alive.
        runtime.reset();
        eng::Input::Reset();
    }
    // One pass is 1/60 s of virtual time, so 60 passes make one second however fast the test
    // machine is.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }
    // Returns null if the screen did not come up. The part is passed by address, so changes to
    // health and placement are seen directly in the fixture's part.
    FixPartMinigameState* Start() {
        auto parameter = std::make_shared<FixPartMinigameStateStartParameter>();
        parameter->part = &part;
        Manager::Get<StateMachineManager>()->PushState<FixPartMinigameState>(parameter);
        Frames(2);
        return eng::FindObjectOfType<FixPartMinigameState>();
    }
    // Projects the part's origin, not the middle of its bounds, through the minigame's own camera,
    // so it works only once Start has returned a screen.
    eng::vec2 PartOnScreen(FixPartMinigameState* game) {
        eng::vec3 p = game->partCamera->WorldToScreenPoint(part.gameobject->transform()->position());
        return {p.x, p.y};
    }
    // Rubs back and forth over the part with one finger for this many frames.
    void Rub(FixPartMinigameState* game, int frames) {
        // The centre is read once, before the finger goes down, so the whole stroke is laid around
        // one fixed point.
        const eng::vec2 c = PartOnScreen(game);
        eng::Input::InjectTouch(1, eng::TouchPhase::Began, c);
        for (int i = 0; i < frames; ++i) {
            // The sideways swing repeats about every 18 frames (2 pi / 0.35) and the vertical one
            // about every 26, so the path keeps shifting inside a box of 180 by 120 px instead of
            // retracing one line.
            const float t = static_cast<float>(i) * 0.35f;
            eng::Input::InjectTouch(1, eng::TouchPhase::Moved,
                                    c + eng::vec2(std::sin(t) * 90, std::cos(t * 0.7f) * 60));
            Frames(1);
        }
        eng::Input::InjectTouch(1, eng::TouchPhase::Ended, c);
        Frames(1);
    }
    // Looked up afresh on each call: during the minigame the renderer shows a different material
    // from the shared one in the fixture, so a pointer kept from before Start could be the wrong
    // one.
    eng::Material* PartMaterial() {
        return part.gameobject->GetComponent<eng::MeshRenderer>()->materials().front().get();
    }
    // 0.5 is untouched dirt and 0 is fully clean. The index is the one used by the screen
    // positions and by the set of clean vertices.
    float Dirt(int i) { return part.gameobject->GetComponent<eng::MeshFilter>()->mesh()->colors()[i].a; }

    // These three are declared before the runtime so that they are also destroyed after it.
    eng::Prefs prefs{""};
    eng::InputSystem input;
    eng::PhysicsWorld physics;
    std::unique_ptr<eng::Runtime> runtime;
    // Names in the stack's own order, with the screen pushed last at the end.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (State* s : Manager::Get<StateMachineManager>()->stack())
            names.push_back(eng::ShortTypeName(typeid(*s)));
        return names;
    }

    Gameplay::Part part;
    eng::Transform* parent = nullptr;
    eng::GameObject* child = nullptr;
    std::shared_ptr<eng::Material> material;
};

// One frame of rubbing at the finger: a vertex under it is cleaned at once, one 35 px away loses
// dirt by cos 45 degrees, one 70 px or more away keeps all of it; a vertex is clean below 0.1.
TEST_F(MinigameTest, RubbingEasesTheDirtByDistance) {
    auto* game = Start();
    ASSERT_NE(game, nullptr);
    CleanInput* rub = game->playerInput.Get();
    ASSERT_NE(rub, nullptr);
    const eng::vec2 finger{600, 300};
    struct Case {
        float distance, dirtAfter;
        bool clean;
    };
    const Case cases[] = {{0, 0, true},
                          {35, 0.5f * std::cos(3.14159265f / 4), false},
                          {69.9f, 0.5f, false},
                          {70, 0.5f, false},
                          {200, 0.5f, false}};
    // The row number in the table doubles as the vertex index, so the mesh needs at least five
    // vertices.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        rub->vertexToScreenSpace[i] = finger + eng::vec2(cases[i].distance, 0);
    // All other vertices go far outside the 70 px reach, so they cannot take part.
    for (std::size_t i = std::size(cases); i < rub->vertexToScreenSpace.size(); ++i)
        rub->vertexToScreenSpace[i] = {-1000, -1000};
    // Called directly, with no frame in between, so the rule works on the positions written above.
    rub->RubAt(finger);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].distance);
        // At 69.9 px the vertex is just inside the reach and may lose a trace of dirt, hence the
        // wider tolerance for that row alone.
        EXPECT_NEAR(Dirt(static_cast<int>(i)), cases[i].dirtAfter, i == 2 ? 2e-3f : 1e-5f);
        EXPECT_EQ(rub->cleanVerticesIndices.count(static_cast<int>(i)), cases[i].clean ? 1u : 0u);
    }
    // Rubbing again at 35 px keeps easing: 0.354 x 0.707 = 0.25, then 0.177, 0.125, 0.088: clean.
    for (int k = 0; k < 3; ++k) rub->RubAt(finger);
    EXPECT_EQ(rub->cleanVerticesIndices.count(1), 0u);
    rub->RubAt(finger);
    // Five rubs in all: 0.5 x 0.7071^5 = 0.088, the first value below the 0.1 limit.
    EXPECT_NEAR(Dirt(1), 0.5f * std::pow(std::cos(3.14159265f / 4), 5.0f), 1e-4f);
    EXPECT_EQ(rub->cleanVerticesIndices.count(1), 1u);
}

TEST_F(MinigameTest, ThePartAloneInTheDamageLook) {
    // Taken before Start, as the reference for both the remembered shader and the shared material.
    eng::Shader* own = material->shader();
    auto* game = Start();
    ASSERT_NE(game, nullptr);
    eng::GameObject* go = part.gameobject.Get();
    EXPECT_EQ(go->transform()->parent()->gameObject()->GetName(), "fake");
    EXPECT_NEAR(glm::length(go->transform()->localPosition()), 0, 1e-5f);
    EXPECT_EQ(go->transform()->localScale(), eng::vec3(1));
    EXPECT_EQ(go->layer(), eng::LayerMask::NameToLayer("Render"));
    EXPECT_FALSE(child->activeSelf()) << "the part's children are hidden";
    EXPECT_EQ(game->startShaders, std::vector<eng::Shader*>{own});
    EXPECT_EQ(PartMaterial()->shader()->name(), "_X/Diffuse + Damage");
    EXPECT_EQ(PartMaterial()->color().a, 0);
    EXPECT_TRUE(PartMaterial()->GetTexture("_ColorTex"));
    EXPECT_EQ(material->shader(), own) << "the car's shared material keeps its look";
    const auto& colors = go->GetComponent<eng::MeshFilter>()->mesh()->colors();
    // One colour per vertex: the count is also what TouchesBesideThePartDoNothing loops over.
    EXPECT_EQ(static_cast<int>(colors.size()), game->visibleVertices);
    for (const auto& c : colors) EXPECT_EQ(c, eng::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(game->partCamera->nearClipPlane, 0.01f);
}

// A close-up: the part's projected vertices span at least a third of the screen's shorter side (its
// height on a landscape screen) and stay on it, on a landscape and a tall screen.
TEST_F(MinigameTest, ThePartIsFramedLargeOnAnyScreenShape) {
    for (eng::vec2 size : {eng::vec2(1280, 720), eng::vec2(1080, 1920)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        // Set before Start, so the screen opens with this shape already in force.
        eng::Screen::SetResolution(static_cast<int>(size.x), static_cast<int>(size.y));
        auto* game = Start();
        ASSERT_NE(game, nullptr);
        // The box starts inside out, so the first vertex sets both corners.
        eng::vec2 low(1e9f), high(-1e9f);
        for (const auto& v : game->playerInput->vertexToScreenSpace) {
            low = glm::min(low, v);
            high = glm::max(high, v);
        }
        // The limit is 240 px at 1280x720 and 360 px at 1080x1920; on the tall screen either
        // direction may reach it.
        EXPECT_GE(std::max(high.y - low.y, high.x - low.x), std::min(size.x, size.y) / 3);
        if (size.x > size.y) {
            EXPECT_GE(high.y - low.y, size.y / 3);
        }
        EXPECT_GE(low.x, 0);
        EXPECT_GE(low.y, 0);
        EXPECT_LE(high.x, size.x);
        EXPECT_LE(high.y, size.y);
        // The screen must be gone before the next round, or the search in Start could find the old
        // one.
        game->Abandon();
        Frames(2);
    }
}

TEST_F(MinigameTest, ACutOffPartGetsTheCutOffDamageLookAndGetsItsShaderBack) {
    eng::Shader* cutOff = eng::Shader::Find("_X/Diffuse + CutOff");
    ASSERT_NE(cutOff, nullptr);
    auto* renderer = part.gameobject->GetComponent<eng::MeshRenderer>();
    // Changed before Start, because the damage shader is chosen from the shader the part has when
    // the screen opens.
    renderer->materials().front()->SetShader(cutOff);
    auto* game = Start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(PartMaterial()->shader()->name(), "_X/Diffuse + CutOff + Damage");
    game->Abandon();
    // No frame runs after Abandon, so the shader has to be back by the time the call returns.
    EXPECT_EQ(PartMaterial()->shader(), cutOff);
}

TEST_F(MinigameTest, CutOffShadersGetTheCutOffDamageShader) {
    EXPECT_EQ(FixPartMinigameState::DamageShaderFor("_X/Diffuse + CutOff"), "_X/Diffuse + CutOff + Damage");
    EXPECT_EQ(FixPartMinigameState::DamageShaderFor("_X/Vertex Color"), "_X/Diffuse + Damage");
    EXPECT_EQ(FixPartMinigameState::DamageShaderFor("_X/Diffuse"), "_X/Diffuse + Damage");
}

// Rubbed past 80 % of all vertices (those behind too), the part fades to the repaired look over
// 1.75 s, waits 1 s, is repaired and put back, and the popup reports it; rubbing on does not
// start the fade again.
// The popup comes in the frame after the clean share passes 80 %, with the part repaired and back; the
// bar follows the share on the way.
TEST_F(MinigameTest, ThePopupComesAsSoonAsThePartIsClean) {
    const eng::vec3 position = part.gameobject->transform()->position();
    auto* game = Start();
    ASSERT_NE(game, nullptr);
    auto* bar = game->connector()->progressBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->progress(), 0);
    // The finger sweeps the part's screen box row by row, 40 px apart.
    eng::vec2 low(1e9f), high(-1e9f);
    for (const auto& v : game->playerInput->vertexToScreenSpace) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    std::vector<eng::vec2> sweep;
    // With 40 px steps, no point of the box is more than about 57 px from a sweep point, even at
    // the far corner, which is within the 70 px reach.
    for (float y = low.y; y <= high.y; y += 40)
        for (float x = low.x; x <= high.x; x += 40) sweep.push_back({x, y});
    // Without vertices the box stays inside out and the sweep empty, and both front() and the
    // modulo below would be invalid.
    ASSERT_FALSE(sweep.empty());
    const eng::vec2 c = sweep.front();
    eng::Input::InjectTouch(1, eng::TouchPhase::Began, c);
    int frame = 0;
    bool barFollowed = true;
    // The cap of 1200 frames, 20 s of virtual time, ends the test if the share never passes the
    // limit.
    for (; frame < 1200 && game->CleanShare() <= FixPartMinigameState::CLEAN_SHARE; ++frame) {
        // The sweep starts over when it runs out, since one pass leaves dirt on vertices the
        // finger did not hit squarely.
        eng::Input::InjectTouch(1, eng::TouchPhase::Moved,
                                sweep[static_cast<std::size_t>(frame) % sweep.size()]);
        Frames(1);
        // The bar shows the share relative to the limit, not to the whole part: half the limit
        // gives 0.5. It is compared only while the limit has not been passed.
        if (game->CleanShare() <= FixPartMinigameState::CLEAN_SHARE &&
            std::fabs(bar->progress() - game->CleanShare() / FixPartMinigameState::CLEAN_SHARE) > 0.02f)
            barFollowed = false;
    }
    ASSERT_GT(game->CleanShare(), FixPartMinigameState::CLEAN_SHARE);
    EXPECT_TRUE(barFollowed);
    EXPECT_GT(bar->progress(), 0.3f);
    Frames(2);  // the screen sees the share in its next update; the popup starts at the next pass
    EXPECT_EQ(part.Health, 100);
    EXPECT_TRUE(part.HealthKnown);
    ASSERT_EQ(Stack(),
              (std::vector<std::string>{"LoadingState", "FixPartMinigameState", "GenericPopupState"}));
    // The finger is lifted only now, so the popup had to open while it was still down.
    eng::Input::InjectTouch(1, eng::TouchPhase::Ended, c);
    Frames(1);
    auto* fixed = eng::FindObjectOfType<GenericPopupState>()->connector();
    EXPECT_EQ(fixed->message->translationKey, "replace.part.fixed");
    EXPECT_EQ(fixed->message->defaultText, "部分已修复！");
    EXPECT_FALSE(fixed->leftButton->gameObject()->activeSelf());
    EXPECT_EQ(fixed->rightButtonText->translationKey, "ok");
    eng::GameObject* go = part.gameobject.Get();
    EXPECT_EQ(go->transform()->parent(), parent);
    EXPECT_NEAR(glm::length(go->transform()->position() - position), 0, 1e-4f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(go->layer(), 3);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(PartMaterial()->shader()->name(), "_X/Vertex Color");
    fixed->rightButton->Press();
    Frames(1);
    // Back down to the repair overview, which this fixture does not open: nothing is left above it.
    EXPECT_TRUE(Stack().empty());
}

TEST_F(MinigameTest, AbandonPutsThePartBackUnchanged) {
    const eng::vec3 position = part.gameobject->transform()->position();
    auto* game = Start();
    // Some rubbing first, so abandoning is tried on a part that has been worked on.
    Rub(game, 10);
    game->Abandon();
    Frames(1);
    EXPECT_TRUE(Stack().empty()) << "back down to the overview, with no popup";
    EXPECT_EQ(part.Health, 65);
    eng::GameObject* go = part.gameobject.Get();
    EXPECT_EQ(go->transform()->parent(), parent);
    EXPECT_NEAR(glm::length(go->transform()->position() - position), 0, 1e-4f);
    EXPECT_EQ(go->layer(), 3);
    EXPECT_EQ(PartMaterial()->shader()->name(), "_X/Vertex Color");
}

TEST_F(MinigameTest, TouchesBesideThePartDoNothing) {
    auto* game = Start();
    eng::Input::InjectTouch(1, eng::TouchPhase::Began, {40, 40});
    for (int i = 0; i < 10; ++i) {
        eng::Input::InjectTouch(1, eng::TouchPhase::Moved, {40.0f + i, 40});
        Frames(1);
    }
    EXPECT_TRUE(game->playerInput->cleanVerticesIndices.empty());
    // Exact comparison on purpose: even a tiny loss of dirt would mean that the touch had reached
    // the part.
    for (int i = 0; i < game->visibleVertices; ++i) ASSERT_EQ(Dirt(i), 0.5f);
}

}  // namespace
