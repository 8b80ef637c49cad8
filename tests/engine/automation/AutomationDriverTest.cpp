/*
 * Sends text commands to the automation driver of a headless engine and checks the JSON answers
 * together with what the commands did to the clock, the prefs store and the quit flag. Fixture
 * tests go through Run, which parses each answer and checks the shape that good and bad commands
 * share. Time is virtual at 1/60 s a frame and SetUp has already run two frames, so expected frame
 * numbers count on from 2. The parser is also tested by itself, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/Time.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {
class AutomationDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no command is sent to
        // an engine that did not start.
        ASSERT_TRUE(engine.Init());
        engine.prefs().SetInt("coins", 5);
        engine.prefs().SetFloat("volume", 0.5f);
        engine.prefs().SetString("name", "老王");
        Run("frames 2");
    }
    // Uses EXPECT and not ASSERT because ASSERT macros need a function that returns void. A
    // malformed answer is therefore reported and the test still goes on with the parsed value.
    JsonValue Run(const std::string& line) {
        std::string answer = engine.automation()->Execute(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << "an answer is one line";
        JsonValue v = Json::Parse(answer);
        EXPECT_TRUE(v.isMap()) << answer;
        EXPECT_TRUE(v["ok"].isBool()) << answer;
        return v;
    }

    // Declared before the engine: the engine's initializer builds its prefs path from it, and
    // members are destroyed in reverse order, so the folder outlives the engine.
    testsupport::TempDir dir;
    Engine engine{EngineConfig{.headless = true,
                               .automation = true,
                               .virtualClock = true,
                               .frameTime = 1.0 / 60.0,
                               .prefsPath = dir / "prefs.db"}};
};
}  // namespace

TEST_F(AutomationDriverTest, BadLinesAnswerOkFalseWithAReasonAndChangeNothing) {
    // Covers missing, malformed, out-of-range and surplus arguments for the built-in commands. The
    // numeric limits differ by type: 3000000000 is above the int maximum of 2147483647, and -1e39
    // is beyond the float range of about 3.4e38.
    const char* lines[] = {
        "",
        "   ",
        "jump",
        "FRAMES 1",
        "frames",
        "frames abc",
        "frames 1.5",
        "frames -1",
        "frames 0x10",
        "frames 1 2",
        "frames 99999999999",
        "frames 10000001",
        "wait",
        "wait soon",
        "wait -1",
        "wait nan",
        "wait inf",
        "wait 1e9",
        "wait 1 2",
        "state now",
        "quit now",
        "help x",
        "prefs",
        "prefs get",
        "prefs get coins volume",
        "prefs frob coins",
        "prefs set-int coins",
        "prefs set-int coins ten",
        "prefs set-int coins 1.5",
        "prefs set-int coins 3000000000",
        "prefs set-int coins 1 2",
        "prefs set-float volume",
        "prefs set-float volume loud",
        "prefs set-float volume nan",
        "prefs set-float volume 1e300",
        "prefs set-float volume -1e39",
        "prefs set-string",
        "prefs delete",
        "prefs delete coins name",
    };
    // Taken once before the loop, so a refused line that moves the clock or edits the store fails
    // under its own trace. The doubles are compared exactly because a refused line must not touch
    // them at all.
    const auto frame = Time::frameCount();
    const double time = Time::timeAsDouble();
    const double realtime = Time::realtimeSinceStartupAsDouble();
    const auto store = engine.prefs().all();
    for (const char* line : lines) {
        SCOPED_TRACE(std::string("line: \"") + line + "\"");
        JsonValue answer = Run(line);
        EXPECT_FALSE(answer["ok"].asBool(true));
        EXPECT_FALSE(answer["error"].asString().empty());
        EXPECT_EQ(Time::frameCount(), frame);
        EXPECT_EQ(Time::timeAsDouble(), time);
        EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), realtime);
        EXPECT_EQ(engine.prefs().all(), store);
        EXPECT_FALSE(engine.ShouldQuit());
    }
    // The reasons say what was wrong.
    EXPECT_NE(Run("jump")["error"].asString().find("unknown command: jump"), std::string::npos);
    EXPECT_NE(Run("frames abc")["error"].asString().find("abc"), std::string::npos);
    // An incomplete command is answered with its usage text.
    EXPECT_NE(Run("prefs set-int coins")["error"].asString().find("prefs set-int KEY N"), std::string::npos);
}

TEST_F(AutomationDriverTest, FramesAndWaitAdvanceTheVirtualClockInWholeFrames) {
    JsonValue a = Run("frames 3");
    EXPECT_TRUE(a["ok"].asBool());
    EXPECT_EQ(a["frame"].asInt(), 5);
    EXPECT_NEAR(a["time"].asFloat(), 5.0 / 60.0, 1e-6);
    EXPECT_NEAR(a["realtime"].asFloat(), 5.0 / 60.0, 1e-9);
    // 15 s times 60 is 900 frames. Rounding up a quotient that came out a hair above 900 would
    // give 901, which this exact count rules out.
    a = Run("wait 15");
    EXPECT_EQ(a["frame"].asInt(), 5 + 900) << "15 s are exactly 900 frames of 1/60 s";
    EXPECT_NEAR(a["realtime"].asFloat(), 905.0 / 60.0, 1e-6);
    // 0.01 s is 0.6 of a frame and rounds up to one, so 905 becomes 906.
    a = Run("wait 0.01");
    EXPECT_EQ(a["frame"].asInt(), 906) << "a part of a frame is a whole frame";
    // Zero is a valid count, unlike a missing one: it runs nothing and answers with the current
    // frame.
    a = Run("frames 0");
    EXPECT_EQ(a["frame"].asInt(), 906);
    a = Run("state");
    EXPECT_TRUE(a["current"].isNull());
    EXPECT_TRUE(a["stack"].isList());
    EXPECT_EQ(a["stack"].size(), 0u);
}

TEST_F(AutomationDriverTest, PrefsCommandsReadAndChangeTheStore) {
    struct Case {
        const char* key;
        const char* type;
    };
    const Case cases[] = {{"coins", "int"}, {"volume", "float"}, {"name", "string"}};
    for (const Case& c : cases) {
        JsonValue a = Run(std::string("prefs get ") + c.key);
        EXPECT_TRUE(a["ok"].asBool());
        EXPECT_EQ(a["type"].asString(), c.type) << c.key;
    }
    EXPECT_EQ(Run("prefs get coins")["value"].asInt(), 5);
    // 0.5 has an exact binary form, so the value survives float, JSON text and back, and can be
    // compared with EQ.
    EXPECT_EQ(Run("prefs get volume")["value"].asFloat(), 0.5);
    EXPECT_EQ(Run("prefs get name")["value"].asString(), "老王");
    JsonValue missing = Run("prefs get nothing.here");
    EXPECT_TRUE(missing["ok"].asBool());
    // Has tells a null member from an absent one: a missing key still answers ok, with its type
    // spelled out as null.
    EXPECT_TRUE(missing.Has("type"));
    EXPECT_TRUE(missing["type"].isNull());
    EXPECT_TRUE(missing["value"].isNull());

    EXPECT_TRUE(Run("prefs set-int coins -20")["ok"].asBool());
    EXPECT_EQ(engine.prefs().GetInt("coins"), -20);
    EXPECT_TRUE(Run("prefs set-float volume 0.25")["ok"].asBool());
    EXPECT_EQ(engine.prefs().GetFloat("volume"), 0.25f);
    // A text is the rest of the line after one separator, spaces kept.
    EXPECT_TRUE(Run("prefs set-string name  two  words ")["ok"].asBool());
    // Two blanks follow the key in the command: the first is the separator and the second already
    // belongs to the value.
    EXPECT_EQ(engine.prefs().GetString("name"), " two  words ");
    EXPECT_TRUE(Run("prefs set-string empty")["ok"].asBool());
    // The type shows that the key really was stored, and the unused fallback "x" below shows that
    // its text is empty.
    EXPECT_EQ(engine.prefs().TypeOf("empty"), PrefType::String);
    EXPECT_EQ(engine.prefs().GetString("empty", "x"), "");
    EXPECT_TRUE(Run("prefs delete coins")["ok"].asBool());
    EXPECT_FALSE(engine.prefs().HasKey("coins"));
    EXPECT_TRUE(Run("prefs delete coins")["ok"].asBool()) << "deleting a missing key is no error";
}

TEST_F(AutomationDriverTest, CommandRegistryAndQuit) {
    AutomationDriver& d = *engine.automation();
    // A handler reports failure by throwing AutomationError, whose text becomes the answer's
    // error. Returning normally gives ok, even when nothing is added to the JSON object.
    d.Register("echo", "echo TEXT", [](const AutomationCommand& c, nlohmann::ordered_json&) {
        if (c.args.empty()) throw AutomationError("nothing to echo");
    });
    EXPECT_TRUE(d.Has("echo"));
    JsonValue help = Run("help");
    std::vector<std::string> usages;
    for (auto& u : help["commands"].asList()) usages.push_back(u.asString());
    // Looks for each usage separately, so the order of the list and further commands in it do not
    // matter.
    for (const char* expected : {"frames N", "wait SECONDS", "state", "quit", "echo TEXT"})
        EXPECT_NE(std::find(usages.begin(), usages.end(), expected), usages.end()) << expected;
    EXPECT_EQ(Run("echo")["error"].asString(), "nothing to echo");
    EXPECT_TRUE(Run("echo hi")["ok"].asBool());

    EXPECT_TRUE(Run("quit")["ok"].asBool());
    EXPECT_TRUE(engine.ShouldQuit());
    // Once quitting, frames no longer advance.
    EXPECT_EQ(Run("frames 5")["frame"].asInt(), 2);
}

TEST(AutomationCommandTest, ParsingSplitsOnBlanksAndKeepsTheRest) {
    AutomationCommand c = AutomationDriver::Parse("  tap-text \t 开始  2\r\n");
    EXPECT_EQ(c.name, "tap-text");
    EXPECT_EQ(c.args, (std::vector<std::string>{"开始", "2"}));
    // The arguments are set-string, k, a and b. Rest(2) starts at the third and returns the
    // original text with both blanks, where joining the split arguments would lose one. An index
    // past the last argument gives an empty string.
    AutomationCommand s = AutomationDriver::Parse("prefs set-string k a  b");
    EXPECT_EQ(s.Rest(2), "a  b");
    EXPECT_EQ(s.Rest(5), "");
    EXPECT_EQ(AutomationDriver::Parse("").name, "");
}
