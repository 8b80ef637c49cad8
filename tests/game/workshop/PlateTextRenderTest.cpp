// Drawn pictures of the repair overview's plates that come and go during play (the area and part
// hints, the health of the picked part, the "先卸载 X!" warning): whenever a plate shows, its text is
// drawn on it, also the second time it shows. Pictures under render-test-output/plates/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsGenerator.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/workshop/RepairCarScene.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TestWorld.h"

using namespace Gameplay;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {

constexpr int W = 1280, H = 720;
const char* OUT = "render-test-output/plates/";

// The whole engine, drawing, with the automation driver: buttons are tapped as a player taps them,
// through the input step, which is where the warning is raised in play.
class PlateTextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::EngineConfig cfg;
        cfg.render = true;
        cfg.screenWidth = W;
        cfg.screenHeight = H;
        game = std::make_unique<testsupport::HeadlessEngine>(cfg);
        ASSERT_TRUE(game->started);
        ASSERT_TRUE(game->engine->renderer().hasGL());
        content::RegisterAll();
        eng::SceneManager::LoadScene(content::FirstScene());
        Frames(3);
        eng::SceneManager::LoadSceneAsync("Garage0", eng::LoadSceneMode::Additive);
        Frames(3);
        GlobalData::currentJob = std::make_shared<Job>(JobsGenerator::TutorialJob());
        Run("prefs set-int tutorial.show 1");
        Manager::Get<StateMachineManager>()->SetState<RepairCarOverviewState>();
        Frames(2);
        overview = dynamic_cast<RepairCarOverviewState*>(Manager::Get<StateMachineManager>()->current());
        ASSERT_NE(overview, nullptr);
        std::filesystem::create_directories(OUT);
    }
    void TearDown() override {
        testsupport::TestWorld::ResetGameStatics();
        game.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->engine->Iterate();
    }
    void Run(const std::string& line) {
        auto answer = game->Run(line);
        ASSERT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
    }
    Part* Fitted(const char* slot) {
        auto& car = *GlobalData::repairCarScene->car;
        return car.ShownPart(*car.FindGroup(slot));
    }

    // Pixels of the text's colour inside the plate, in the picture of the frame just drawn.
    int TextPixelsOnPlate(const eng::Graphic& plate, const eng::Text& text, const std::string& picture) {
        auto shot = game->engine->renderer().CaptureScreen();
        if (!shot) return -1;
        shot->SavePNG(OUT + picture + ".png");
        eng::UiRect r = plate.rectTransform()->screenRect();
        eng::vec4 ink = text.drawnColor();
        int count = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                eng::vec4 p = shot->GetPixel(x, y);
                if (glm::all(glm::lessThan(glm::abs(eng::vec3(p) - eng::vec3(ink)), eng::vec3(0.12f))))
                    ++count;
            }
        return count;
    }
    // The plate drawn just before the text (the text's earlier sibling).
    static eng::Graphic* PlateOf(const eng::Text& text, const char* plateName) {
        auto* parent = text.rectTransform()->parent();
        auto* plate = parent->Find(plateName);
        return plate != nullptr ? plate->gameObject()->GetComponent<eng::Image>() : nullptr;
    }

    std::unique_ptr<testsupport::HeadlessEngine> game;
    RepairCarOverviewState* overview = nullptr;
};

TEST_F(PlateTextRenderTest, EveryPlateThatShowsCarriesItsText) {
    auto* c = overview->connector();
    eng::Text* hint = c->tutorialText.Get();
    eng::Text* warning = c->warningText.Get();
    eng::Text* health = c->partState.Get();
    ASSERT_TRUE(hint && warning && health);
    eng::Graphic* hintPlate = PlateOf(*hint, "tutorialPlate");
    eng::Graphic* warningPlate = PlateOf(*warning, "warningPlate");
    eng::Graphic* healthPlate = c->partDataPanel->GetComponent<eng::Image>();
    ASSERT_TRUE(hintPlate && warningPlate && healthPlate);
    // A glyph stroke at these sizes covers a few hundred pixels of a short line.
    constexpr int ENOUGH = 150;

    Frames(2);
    EXPECT_GT(TextPixelsOnPlate(*hintPlate, *hint, "area-hint"), ENOUGH) << hint->text();

    Part* hub = Fitted("HubRL");
    ASSERT_NE(hub, nullptr);
    overview->OnPartClicked(hub);  // its area
    Frames(2);
    EXPECT_GT(TextPixelsOnPlate(*hintPlate, *hint, "part-hint"), ENOUGH) << hint->text();

    overview->OnPartClicked(hub);  // the hub itself, with the disc still on it
    Frames(2);
    EXPECT_GT(TextPixelsOnPlate(*healthPlate, *health, "health"), ENOUGH) << health->text();

    // The warning twice: hidden in between, as the player meets it again and again.
    for (int shown = 1; shown <= 2; ++shown) {
        Run("tap-ui analizeElementButton");
        // Early, settled and late in its three seconds.
        int frame = 0;
        for (int at : {3, 20, 120}) {
            Frames(at - frame);
            frame = at;
            ASSERT_TRUE(warning->gameObject()->activeInHierarchy());
            std::string picture = "warning-" + std::to_string(shown) + "-frame-" + std::to_string(at);
            EXPECT_GT(TextPixelsOnPlate(*warningPlate, *warning, picture), ENOUGH)
                << picture << ": " << warning->text();
        }
        Frames(60 * 3 + 5 - frame);
        EXPECT_FALSE(warning->gameObject()->activeSelf());
    }

    // The health plate again after it went with the selection: the outermost part over the hub
    // taken off, the hub picked.
    Part* outer = hub;
    for (Part* above = nullptr; !GlobalData::repairCarScene->car->CanUnmountPart(*outer, &above);) {
        ASSERT_NE(above, nullptr);
        outer = above;
    }
    overview->OnPartClicked(outer);
    Frames(1);
    Run("tap-ui unmountButton");
    Frames(2);
    ASSERT_FALSE(c->partDataPanel->activeSelf());
    overview->OnPartClicked(hub);
    Frames(2);
    ASSERT_EQ(overview->currentSelection, hub);
    EXPECT_GT(TextPixelsOnPlate(*healthPlate, *health, "health-again"), ENOUGH) << health->text();
}

}  // namespace
