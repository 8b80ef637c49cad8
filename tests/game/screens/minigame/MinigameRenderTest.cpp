// The hand repair as a player sees it, drawn headless on the real game: the tutorial job's car in the
// workshop and the minigame opened on an engine part. The picture is written under
// render-test-output/minigame/ in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsGenerator.h"
#include "game/screens/minigame/CleanInput.h"
#include "game/screens/minigame/FixPartMinigameState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/workshop/RepairCarScene.h"
#include "tests/support/GameInGarage.h"
#include "tests/support/TestWorld.h"

using namespace Gameplay;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {

constexpr int W = 640;
constexpr int H = 360;

class MinigameRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::SetResolution(W, H);
        std::string error;
        context = eng::OffscreenContext::Create(W, H, &error);
        ASSERT_TRUE(context) << error;
        renderer = std::make_unique<eng::Renderer>(context.get());
        runtime =
            std::make_unique<eng::Runtime>(eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60});
        runtime->AddSubsystem(renderer.get());
        runtime->SetService<eng::Prefs>(&prefs);
        testsupport::BootIntoFirstGarage(*runtime);
    }
    void TearDown() override {
        testsupport::TestWorld::ResetGameStatics();
        runtime.reset();
        renderer.reset();
        context.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }
    StateMachineManager* machine() { return Manager::Get<StateMachineManager>(); }
    std::shared_ptr<eng::Texture2D> Shot() {
        Frames(1);
        return renderer->CaptureScreen();
    }

    eng::Prefs prefs{""};
    std::unique_ptr<eng::OffscreenContext> context;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::Runtime> runtime;
};

// The part is drawn once, in the close-up: every pixel it changes lies where its vertices project
// through the minigame's camera, none where it stands in the workshop.
TEST_F(MinigameRenderTest, ThePartIsDrawnOnceInTheCloseUp) {
    GlobalData::currentJob = std::make_shared<Job>(JobsGenerator::TutorialJob());
    prefs.SetInt("tutorial.show", 1);
    machine()->SetState<RepairCarOverviewState>();
    Frames(2);
    auto* overview = dynamic_cast<RepairCarOverviewState*>(machine()->current());
    ASSERT_NE(overview, nullptr);
    CarForAssembling& car = *GlobalData::repairCarScene->car;
    // An engine part with nothing mounted on it, well away from the car's middle, so that the
    // close-up stands apart from the part's place on the car.
    Part* part = nullptr;
    for (auto& group : car.PartGroups)
        for (auto& candidate : group->Parts)
            if (part == nullptr && candidate->partType == Part::PartType::Engine &&
                CarForAssembling::IsShown(*candidate) && car.CanUnmountPart(*candidate))
                part = candidate.get();
    ASSERT_NE(part, nullptr);
    overview->OnPartClicked(part);  // the engine's area
    Frames(90);                     // the camera settles on it
    overview->OnPartClicked(part);
    part->Health = 65;
    part->HealthKnown = true;
    overview->OnFixElement();
    Frames(3);
    auto* minigame = dynamic_cast<FixPartMinigameState*>(machine()->current());
    ASSERT_NE(minigame, nullptr);
    eng::Time::SetTimeScale(0);  // nothing else moves between the two pictures

    const auto* input = minigame->playerInput.Get();
    ASSERT_NE(input, nullptr);
    eng::vec2 low(1e9f), high(-1e9f);
    for (const auto& v : input->vertexToScreenSpace) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    auto* partRenderer = part->gameobject->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(partRenderer, nullptr);
    auto with = Shot();
    partRenderer->SetEnabled(false);
    auto without = Shot();
    partRenderer->SetEnabled(true);
    ASSERT_TRUE(with && without);
    std::filesystem::create_directories("render-test-output/minigame");
    with->SavePNG("render-test-output/minigame/engine-part.png");

    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const eng::vec4 d = glm::abs(with->GetPixel(x, y) - without->GetPixel(x, y));
            if (glm::max(glm::max(d.r, d.g), d.b) < 4 / 255.0f) continue;
            // Screen points count from the bottom left, as the picture's rows do; a pixel of slack.
            const bool inBox = x >= low.x - 2 && x <= high.x + 2 && y >= low.y - 2 && y <= high.y + 2;
            ++(inBox ? inside : outside);
        }
    EXPECT_GT(inside, 50) << "the close-up shows the part";
    EXPECT_EQ(outside, 0) << "pixels of the part outside the close-up";
}

}  // namespace
