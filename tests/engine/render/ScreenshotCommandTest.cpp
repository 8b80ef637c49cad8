// The screenshot command through the driver, headless without and with the offscreen context.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"

using namespace eng;
using json = nlohmann::json;

namespace {
// Boots a headless engine twice, first without rendering and then with it, and drives it through
// text commands whose replies are parsed as JSON. The first boot must refuse a screenshot and
// leave no file; the second must write a picture that is loaded back and checked for size and
// colour. Both boots share one temporary folder, emptied before the test and removed after it, and
// Run needs a prior Boot.
class ScreenshotCommandTest : public ::testing::Test {
protected:
    ScreenshotCommandTest() {
        folder =
            std::filesystem::temp_directory_path() /
            ("repairshop-screenshot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void Boot(bool render) {
        EngineConfig cfg;
        cfg.headless = true;
        cfg.render = render;
        cfg.automation = true;
        cfg.virtualClock = true;
        cfg.screenWidth = 320;
        cfg.screenHeight = 240;
        cfg.prefsPath = (folder / "prefs.db").string();
        engine = std::make_unique<Engine>(cfg);
        ASSERT_TRUE(engine->Init());
    }
    // The engine goes first because its prefs path lies inside the folder being deleted.
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    json Run(const std::string& line) { return json::parse(engine->automation()->Execute(line)); }

    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
};
}  // namespace

TEST_F(ScreenshotCommandTest, NeedsGLAndWritesThePicture) {
    Boot(false);
    json a = Run("screenshot " + (folder / "none.png").string());
    EXPECT_FALSE(a["ok"]);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
    // Otherwise Boot would construct the second Engine while the first still lives, as assignment
    // frees the old one only afterwards.
    engine.reset();

    Boot(true);
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>()->backgroundColor = vec4(1, 0.5f, 0, 1);
    Run("frames 1");
    // The path is sent unquoted, so the command must accept spaces in it.
    std::string file = (folder / "shot with space.png").string();
    a = Run("screenshot " + file);
    ASSERT_TRUE(a["ok"]) << a.dump();
    auto picture = Texture2D::LoadFromFile(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 320);
    EXPECT_EQ(picture->height(), 240);
    vec4 c = picture->GetPixel(160, 120);
    // Eight-bit channels cannot hold 0.5 exactly: 127/255 is 0.498 and 128/255 is 0.502, both
    // within 0.01.
    EXPECT_NEAR(c.r, 1, 0.01);
    EXPECT_NEAR(c.g, 0.5, 0.01);
    EXPECT_NEAR(c.b, 0, 0.01);
    EXPECT_FALSE(Run("screenshot /nonexistent-folder/x.png")["ok"]);
}
