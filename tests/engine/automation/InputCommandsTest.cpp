// The touch and screenshot commands, run through the driver as QA scripts run them.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "tests/support/HeadlessEngine.h"

using namespace eng;
using json = nlohmann::json;

namespace {
// Writes down every touch the game sees in Update.
class TouchLog : public Behaviour {
public:
    // Must be set before the first frame, since Update uses it without a null check. Boot sets it
    // as soon as the component exists.
    std::vector<Touch>* seen = nullptr;

protected:
    // Adds one entry per touch per frame, so the length of the list counts touch-frames and not
    // fingers.
    void Update() override {
        for (const Touch& t : Input::touches()) seen->push_back(t);
    }
};

class InputCommandsTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, because the tests differ in whether they need
    // rendering. The 320 x 240 screen fixes the bounds that the refused positions and the
    // screenshot size are checked against.
    void Boot(bool render) {
        EngineConfig cfg;
        cfg.render = render;
        cfg.screenWidth = 320;
        cfg.screenHeight = 240;
        game = std::make_unique<testsupport::HeadlessEngine>(cfg);
        ASSERT_TRUE(game->started);
        GameObject::Create("log")->AddComponent<TouchLog>()->seen = &seen;
    }
    json Run(const std::string& line) { return game->Run(line); }
    // Needs a booted engine, as the path lies in that engine's own folder.
    std::string File(const std::string& name) const { return game->folder / name; }

    std::unique_ptr<testsupport::HeadlessEngine> game;
    std::vector<Touch> seen;
};
}  // namespace

TEST_F(InputCommandsTest, TapIsOneFrameDownAndOneFrameUp) {
    Boot(false);
    json a = Run("tap 100 200");
    ASSERT_TRUE(a["ok"]) << a.dump();
    // The engine starts at frame 0 and the command runs both of its frames before it answers, so
    // the touches are already in the log here.
    EXPECT_EQ(a["frame"], 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[1].position, vec2(100, 200));
    EXPECT_EQ(Run("frames 1")["frame"], 3);
    EXPECT_EQ(seen.size(), 2u);  // gone afterwards
}

TEST_F(InputCommandsTest, DragMovesInEvenStepsOverTheFrames) {
    Boot(false);
    ASSERT_TRUE(Run("drag 10 10 50 30 4")["ok"]);
    ASSERT_EQ(seen.size(), 6u);  // down, four moves, up
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(seen[i].phase, TouchPhase::Moved);
        // From (10, 10) to (50, 30) in 4 steps is (40 / 4, 20 / 4) = (10, 5) a frame. The last
        // move already reaches the end point, and the finger lifts there in a frame of its own.
        EXPECT_EQ(seen[i].deltaPosition, vec2(10, 5));
    }
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_EQ(seen.back().position, vec2(50, 30));
}

TEST_F(InputCommandsTest, TouchDrivesFingersAndRefusesWhatCannotHappen) {
    Boot(false);
    EXPECT_TRUE(Run("touch down 1 10 10")["ok"]);
    EXPECT_TRUE(Run("touch down 2 60 10")["ok"]);
    EXPECT_TRUE(Run("touch move 2 70 10")["ok"]);
    ASSERT_EQ(Input::touchCount(), 2);
    // Pairs a refused command with a piece of text its error must contain. Fingers 1 and 2 are
    // down throughout and finger 3 is not. Coordinates start at 0 and end before the screen size,
    // so x = 320 and y = 240 are the first values outside.
    struct Bad {
        const char* line;
        const char* error;
    } bad[] = {
        {"touch down 1 10 10", "already down"},
        {"touch up 3 10 10", "not down"},
        {"touch move 3 10 10", "not down"},
        {"touch press 1 10 10", "usage"},
        {"touch up 1 -5 10", "outside"},
        {"touch up 1 10 240", "outside"},
        {"touch up 100 10 10", "between 0 and 99"},
        {"tap 1", "usage"},
        {"tap 320 0", "outside"},
        {"drag 1 1 2 2 0", "FRAMES"},
    };
    // Running zero frames reads the frame counter without moving it.
    auto frame = Run("frames 0")["frame"];
    for (auto& b : bad) {
        json a = Run(b.line);
        EXPECT_FALSE(a["ok"]) << b.line;
        EXPECT_NE(a["error"].get<std::string>().find(b.error), std::string::npos)
            << b.line << ": " << a.dump();
    }
    EXPECT_EQ(Run("frames 0")["frame"], frame);  // refused commands ran no frames
    // Succeeds only if the refused commands above left finger 1 down.
    EXPECT_TRUE(Run("touch up 1 10 10")["ok"]);
    EXPECT_TRUE(Run("touch up 2 70 10")["ok"]);
}

TEST_F(InputCommandsTest, ScreenshotNeedsGLAndWritesThePicture) {
    Boot(false);
    const std::string none = File("none.png");
    json a = Run("screenshot " + none);
    EXPECT_FALSE(a["ok"]);
    EXPECT_FALSE(std::filesystem::exists(none));
    // The old engine must be gone before the next Boot. Assigning to game there would construct
    // the new engine first and destroy the old one afterwards, so two would exist at once.
    game.reset();

    Boot(true);
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>()->backgroundColor = vec4(1, 0.5f, 0, 1);
    // Gives the camera a frame to run in before the picture is taken.
    Run("frames 1");
    // The blanks check that the command takes the rest of the line as the path, not just its first
    // word.
    std::string file = File("shot with space.png");
    a = Run("screenshot " + file);
    ASSERT_TRUE(a["ok"]) << a.dump();
    auto picture = Texture2D::LoadFromFile(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 320);
    EXPECT_EQ(picture->height(), 240);
    // The centre pixel shows just the background colour. Eight bits cannot hold 0.5 exactly (128 /
    // 255 is about 0.502), hence the tolerance.
    vec4 c = picture->GetPixel(160, 120);
    EXPECT_NEAR(c.r, 1, 0.01);
    EXPECT_NEAR(c.g, 0.5, 0.01);
    EXPECT_NEAR(c.b, 0, 0.01);
    EXPECT_FALSE(Run("screenshot /nonexistent-folder/x.png")["ok"]);
}
