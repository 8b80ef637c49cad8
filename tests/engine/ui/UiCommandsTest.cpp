// The automation commands that read and tap the UI, run through the driver as QA scripts run them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSample.h"
#include "tests/support/HeadlessEngine.h"

using namespace eng;
using json = nlohmann::json;

namespace {

class UiCommandsTest : public ::testing::Test {
protected:
    UiCommandsTest() : game(Screen1280x720()) {
        EXPECT_TRUE(game.started);
        GameObject* canvas = ui::CreateCanvas();
        UiSample::Build(canvas->transform());
        Run("frames 1");
    }

public:
    static EngineConfig Screen1280x720() {
        EngineConfig cfg;
        cfg.screenWidth = 1280;
        cfg.screenHeight = 720;
        return cfg;
    }

protected:
    json Run(const std::string& line) { return game.Run(line); }
    static json Named(const json& elements, const std::string& name, int index = 0) {
        for (const auto& e : elements)
            if (e["name"] == name && index-- == 0) return e;
        return nullptr;
    }

    testsupport::HeadlessEngine game;
};

TEST_F(UiCommandsTest, UiListsElementsInScreenPixelsAndTapsReachButtons) {
    json ui = Run("ui");
    ASSERT_TRUE(ui["ok"]) << ui.dump();
    json title = Named(ui["elements"], "title");
    ASSERT_FALSE(title.is_null());
    EXPECT_EQ(title["path"], "Canvas/UISample/title");
    EXPECT_EQ(title["text"], "界面示例 UI sample");
    EXPECT_EQ(title["interactable"], false);
    // 1280 x 720 against 1280 x 1024: scale 0.703; the title sits 20 reference pixels below the top.
    EXPECT_NEAR(title["rect"][1].get<double>() + title["rect"][3].get<double>(), 720 - 20 * 720.0 / 1024,
                0.01);
    json third = Named(ui["elements"], "chooseButton", 2);
    EXPECT_EQ(third["interactable"], true);
    // With a name, only the elements of that name, in the same order.
    json buttons = Run("ui chooseButton")["elements"];
    ASSERT_GE(buttons.size(), 3u);
    for (const auto& b : buttons) EXPECT_EQ(b["name"], "chooseButton");
    EXPECT_EQ(buttons[2], third);
    EXPECT_TRUE(Run("ui nosuch")["elements"].empty());

    json tap = Run("tap-ui chooseButton 2");
    ASSERT_TRUE(tap["ok"]) << tap.dump();
    EXPECT_EQ(tap["element"]["path"], "Canvas/UISample/list/Viewport/Content/item2/chooseButton");
    ui = Run("ui");
    EXPECT_EQ(Named(ui["elements"], "status")["text"], "选择了 电瓶 #3");

    // By shown text (with spaces, and the I-th match): the label is tapped, the button under it clicks.
    ASSERT_TRUE(Run("tap-text 选择 Pick 4")["ok"]);
    EXPECT_EQ(Named(Run("ui")["elements"], "status")["text"], "选择了 车轮 #5");
    // The item's name is not on a button: tapping it changes nothing.
    ASSERT_TRUE(Run("tap-text 刹车盘 #1")["ok"]);
    EXPECT_EQ(Named(Run("ui")["elements"], "status")["text"], "选择了 车轮 #5");

    // A finger held down elsewhere stays down through a tap on an element, which uses another one.
    ASSERT_TRUE(Run("touch down 0 1200 20")["ok"]);
    ASSERT_TRUE(Run("tap-text 选择 Pick 1")["ok"]);
    EXPECT_EQ(Named(Run("ui")["elements"], "status")["text"], "选择了 火花塞 #2");
    ASSERT_EQ(Input::touchCount(), 2);  // the held finger and the tap's, ending in this frame
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    ASSERT_TRUE(Run("touch up 0 1200 20")["ok"]);

    // An input field opens for typing when tapped.
    ASSERT_TRUE(Run("tap-ui nameField")["ok"]);
    auto* field = FindGameObject("nameField")->GetComponent<InputField>();
    EXPECT_TRUE(field->isFocused());
}

// A screen of its own for what a tap reaches: a button in sight, one below the screen's edge, one under
// another button, a label over nothing that takes touches, and a list whose last row is scrolled away.
class TapReachTest : public ::testing::Test {
protected:
    TapReachTest() : game(UiCommandsTest::Screen1280x720()) {
        EXPECT_TRUE(game.started);
        GameObject* canvas = ui::CreateCanvas();
        auto button = [this](const char* name, float x, float y) {
            return UiNode(name).Pos(x, y).Size(160, 80).Panel(vec4(0.8f, 0.8f, 0.8f, 1)).Button([this, name] {
                clicks.push_back(name);
            });
        };
        std::vector<UiNode> rows;
        for (int i = 0; i < 6; ++i) {
            std::string name = "row" + std::to_string(i);
            rows.push_back(UiNode(name).Preferred(0, 80).Panel(vec4(1)).Button(
                [this, name] { clicks.push_back(name); }));
        }
        UiNode("screen")
            .Stretch()
            .Child(button("inSight", -400, 200).Child(UiNode("inSightLabel").Stretch().Label("看得见", 30)))
            .Child(button("belowTheEdge", -400, -900))
            .Child(button("underneath", 0, 200))
            .Child(button("onTop", 20, 210))
            .Child(UiNode("bareLabel").Pos(400, 200).Size(200, 60).Label("说明", 30))
            .Child(ui::ScrollList("list", std::move(rows)).Pos(0, -100).Size(300, 200))
            .Build(canvas->transform());
        game.Run("frames 1");
    }
    nlohmann::json Run(const std::string& line) { return game.Run(line); }

    testsupport::HeadlessEngine game;
    std::vector<std::string> clicks;
};

TEST_F(TapReachTest, ATapAnswersWhatItReachedAndRefusesWhatAFingerCannotReach) {
    struct Case {
        const char* line;
        const char* clicked;  // null: refused, nothing clicked
        const char* answer;   // the hit's name, or a part of the reason
    };
    const Case cases[] = {
        {"tap-ui inSight", "inSight", "inSight"},
        {"tap-text 看得见", "inSight", "inSight"},  // the label goes to the button around it
        {"tap-ui row0", "row0", "row0"},
        {"tap-ui belowTheEdge", nullptr, "belowTheEdge lies off screen"},
        {"tap-ui underneath", nullptr, "underneath is covered by onTop (Canvas/screen/onTop)"},
        {"tap-ui onTop", "onTop", "onTop"},
        {"tap-ui bareLabel", nullptr, "nothing takes a tap at the centre of bareLabel"},
        {"tap-ui row5", nullptr, "row5 is scrolled out of its list's visible part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clicks.clear();
        const auto frame = Run("frames 0")["frame"];
        nlohmann::json a = Run(c.line);
        if (c.clicked != nullptr) {
            ASSERT_TRUE(a["ok"]) << a.dump();
            EXPECT_EQ(a["hit"]["name"], c.answer);
            EXPECT_EQ(clicks, std::vector<std::string>{c.clicked});
        } else {
            ASSERT_FALSE(a["ok"]) << a.dump();
            EXPECT_NE(a["error"].get<std::string>().find(c.answer), std::string::npos) << a.dump();
            EXPECT_TRUE(clicks.empty());
            EXPECT_EQ(Run("frames 0")["frame"], frame) << "a refused tap runs no frames";
        }
    }
}

TEST_F(TapReachTest, ARawTapAnswersWhichElementTookIt) {
    auto centre = [this](const std::string& name) {
        nlohmann::json rect = Run("ui " + name)["elements"][0]["rect"];
        return std::to_string(rect[0].get<float>() + rect[2].get<float>() / 2) + " " +
               std::to_string(rect[1].get<float>() + rect[3].get<float>() / 2);
    };
    struct Case {
        std::string at;
        const char* hit;  // null: nothing took it
    };
    const Case cases[] = {
        {centre("inSight"), "inSight"},
        {centre("inSightLabel"), "inSight"},
        {centre("underneath"), "onTop"},
        {centre("bareLabel"), nullptr},
        {"5 5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        nlohmann::json a = Run("tap " + c.at);
        ASSERT_TRUE(a["ok"]) << a.dump();
        if (c.hit == nullptr)
            EXPECT_TRUE(a["hit"].is_null()) << a.dump();
        else
            EXPECT_EQ(a["hit"]["name"], c.hit);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"inSight", "inSight", "onTop"}));
}

TEST_F(UiCommandsTest, BadArgumentsAnswerClearlyAndChangeNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"tap-ui nosuch", "no active UI element named nosuch"},
        {"tap-ui chooseButton 50", "no active UI element named chooseButton at index 50"},
        {"tap-ui chooseButton -1", "I must not be negative"},
        {"tap-ui", "usage"},
        {"tap-text 不存在", "no active UI element shows"},
        {"ui title extra", "usage"},
    };
    json before = Run("frames 0");
    for (const auto& c : cases) {
        json a = Run(c.line);
        EXPECT_FALSE(a["ok"]) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.error), std::string::npos)
            << c.line << ": " << a.dump();
    }
    EXPECT_EQ(Run("frames 0")["frame"], before["frame"]) << "failed commands run no frames";
}

}  // namespace
