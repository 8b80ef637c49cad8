// Runs the automation scripts of this folder through the real `repairshop` executable and checks its
// answers (the script format: tests/support/E2eScript.h). Every run must answer each command with exactly one
// line and exit with status 0. A `screenshot` must follow a `state` with an expectation (the screen the
// picture shows; reading commands such as `ui` may come between), and the picture it wrote must be of the
// answer's size and not one flat colour, unless a `#~ blank` line above it says that screen is still drawn
// empty (a known fault; remove the line once it is mended).
//
// With REPAIRSHOP_E2E_WAIT_SHIFT=S in the environment every `wait` is S seconds longer (or shorter, for a
// negative S; never below 0), except one that a `#~ timed` line marks as measuring time itself (a
// delivery counted down to the second): a playthrough must not hang on tuned waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Bitmap.h"
#include "engine/platform/Json.h"
#include "tests/support/E2eScript.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using eng::Json;
using eng::JsonValue;

namespace {
using testsupport::Load;
using testsupport::Matches;
using testsupport::RunGame;
using testsupport::RunResult;
using testsupport::Script;
using testsupport::Segment;
using testsupport::Step;

double WaitShift() {
    const char* shift = std::getenv("REPAIRSHOP_E2E_WAIT_SHIFT");
    return shift != nullptr ? std::atof(shift) : 0.0;
}

// The command as this run sends it: an untimed wait of a number of seconds moved by the shift.
std::string Shifted(const Step& step, double shift) {
    if (shift == 0 || step.timed || step.command.rfind("wait ", 0) != 0) return step.command;
    const char* number = step.command.c_str() + 5;
    char* end = nullptr;
    double seconds = std::strtod(number, &end);
    if (end == number || *end != '\0') return step.command;  // a bad argument stays as bad as written
    seconds = std::max(0.0, seconds + shift);
    std::ostringstream out;
    out << "wait " << seconds;
    return out.str();
}

// Whether a picture shows something: at least one pixel in a hundred differs clearly from the first.
bool NotFlat(const eng::Bitmap& picture) {
    const std::size_t pixels =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    std::size_t differing = 0;
    for (std::size_t i = 1; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(picture.pixels[i * 4 + c]) - int(picture.pixels[c])) > 8) {
                ++differing;
                break;
            }
    return differing * 100 >= pixels;
}

// Commands that only read: between them and a screenshot the screen stays as it was.
bool OnlyReads(const std::string& command) {
    for (const char* name : {"ui", "coins", "job", "car", "deliveries", "minigame", "drive", "memory"})
        if (command == name || command.rfind(std::string(name) + " ", 0) == 0)
            return command.rfind("job select", 0) != 0;
    return command == "jobs" || command.rfind("prefs get ", 0) == 0;
}

// Whether the screen a screenshot shows was checked: a `state` with an expectation, with only reading
// commands between it and the screenshot.
bool ScreenChecked(const std::vector<Step>& steps, std::size_t screenshot) {
    for (std::size_t i = screenshot; i-- > 0;) {
        if (steps[i].command == "state") return !steps[i].expectations.empty();
        if (!OnlyReads(steps[i].command)) return false;
    }
    return false;
}

// The picture of a screenshot step, checked against its answer.
void CheckPicture(const fs::path& folder, const Step& step, const JsonValue& answer, bool screenChecked) {
    SCOPED_TRACE("line " + std::to_string(step.line) + " `" + step.command + "`");
    EXPECT_TRUE(screenChecked) << "a screenshot follows a `state` that says which screen it shows";
    if (!answer["ok"].asBool()) return;
    std::string error;
    const eng::Bitmap picture =
        eng::Bitmap::Decode(testsupport::ReadFile((folder / step.command.substr(11)).string()), error);
    ASSERT_FALSE(picture.empty()) << error;
    EXPECT_EQ(picture.width, answer["width"].asInt());
    EXPECT_EQ(picture.height, answer["height"].asInt());
    if (step.blank)
        EXPECT_FALSE(NotFlat(picture)) << "the screen is drawn now: remove its `#~ blank` line";
    else
        EXPECT_TRUE(NotFlat(picture)) << "the picture is one flat colour";
}

std::vector<std::string> Scripts() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(E2E_SCRIPTS))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScriptRunner : public ::testing::TestWithParam<std::string> {};
}  // namespace

TEST_P(ScriptRunner, AnswersMatch) {
    const fs::path file = fs::path(E2E_SCRIPTS) / (GetParam() + ".script");
    Script script = Load(file);
    testsupport::TempDir dir;
    std::vector<std::string> flags{"--headless", "--automation", "--prefs", dir / "prefs.db"};
    flags.insert(flags.end(), script.flags.begin(), script.flags.end());
    // The game runs in a folder of its own under the build folder, where the pictures its screenshot
    // commands take stay after the test for a maintainer to look at; a new run starts it empty.
    const fs::path pictures = fs::path(E2E_SCREENSHOTS) / GetParam();
    fs::remove_all(pictures);
    fs::create_directories(pictures);
    for (std::size_t s = 0; s < script.segments.size(); ++s) {
        const Segment& segment = script.segments[s];
        std::string input;
        for (auto& step : segment.steps) input += Shifted(step, WaitShift()) + "\n";
        std::vector<std::string> runFlags = flags;
        runFlags.insert(runFlags.end(), segment.flags.begin(), segment.flags.end());
        RunResult run = RunGame(runFlags, input, dir, pictures);
        SCOPED_TRACE("run " + std::to_string(s + 1) + " of " + file.filename().string() + "; its log:\n" +
                     run.errors);
        EXPECT_EQ(run.status, 0);
        ASSERT_EQ(run.answers.size(), segment.steps.size()) << "one answer per command";
        for (std::size_t i = 0; i < segment.steps.size(); ++i) {
            const Step& step = segment.steps[i];
            JsonValue answer = Json::Parse(run.answers[i]);
            EXPECT_TRUE(answer["ok"].isBool()) << "line " << step.line << ": " << run.answers[i];
            if (step.command.rfind("screenshot ", 0) == 0)
                CheckPicture(pictures, step, answer, ScreenChecked(segment.steps, i));
            for (auto& text : step.expectations) {
                JsonValue expected = Json::Parse(text);
                ASSERT_TRUE(expected.isMap()) << "line " << step.line << ": bad expectation " << text;
                std::string why;
                EXPECT_TRUE(Matches(expected, answer, why, "answer"))
                    << "line " << step.line << " `" << step.command << "`: " << why << "\n  got "
                    << run.answers[i];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRunner, ::testing::ValuesIn(Scripts()),
                         [](const auto& info) { return info.param; });

// A script file given with --script is answered exactly as the same lines on standard input.
TEST(ScriptFlag, AnswersLikeStandardInput) {
    testsupport::TempDir dir;
    const std::string lines =
        "frames 4\n# a comment\nprefs set-string who a b\nprefs get who\nbogus\nquit\nframes 1\n";
    std::string scriptFile = dir / "commands.txt";
    testsupport::WriteFile(scriptFile, lines);
    RunResult viaStdin = RunGame({"--headless", "--automation", "--prefs", dir / "a.db"}, lines, dir);
    RunResult viaFile = RunGame({"--headless", "--script", scriptFile, "--prefs", dir / "b.db"}, "", dir);
    EXPECT_EQ(viaStdin.status, 0);
    EXPECT_EQ(viaFile.status, 0);
    ASSERT_EQ(viaStdin.answers.size(), 5u) << "nothing is answered after quit";
    EXPECT_EQ(viaFile.answers, viaStdin.answers);
}

TEST(CommandLine, BadFlagsStopWithStatusTwoAndUsage) {
    testsupport::TempDir dir;
    for (std::vector<std::string> flags : {std::vector<std::string>{"--bogus"},
                                           {"--seed", "minus"},
                                           {"--screen", "10x10"},
                                           {"--frame-time", "0"},
                                           {"--clock", "2026-02-30T10:00:00"},
                                           {"--clock", "2026-06-01 10:00:00"},
                                           {"--prefs"},
                                           {"--script", dir / "missing.txt"}}) {
        RunResult r = RunGame(flags, "", dir);
        EXPECT_EQ(r.status, 2) << flags[0];
        EXPECT_TRUE(r.answers.empty());
        EXPECT_NE(r.errors.find("repairshop:"), std::string::npos) << r.errors;
    }
}
