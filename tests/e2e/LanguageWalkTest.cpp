// Walks the screens tours in Chinese and in English, side by side, and reads every screen the tours
// photograph: a text in the other language (any Chinese character on an English screen), a key or an
// unfilled placeholder shown instead of a text, a label left empty in one language that has a text in
// the other, a second sentence that a case transformation left in lower case, and a text that does not fit
// where it is drawn (the `ui` answer's "misfit": lines left out, a word cut, running out of its box, its
// panel or the screen, or into a neighbour) each fail the walk. The tours run at 1280x720 and at 1920x1080,
// the main tour also at 1024x768 and 2400x1080, their finger positions scaled to the screen.
//
// The walk draws nothing, so that it runs in a second or two; with REPAIRSHOP_LANGUAGE_WALK_PICTURES=1
// in the environment it renders and keeps its pictures, in
// build/<preset>/tests/e2e-screenshots/languages/<language>-<size>/<tour>/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/E2eScript.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using eng::Json;
using eng::JsonValue;

namespace {

struct Language {
    const char* name;
    const char* locale;  // the device language the game follows on a fresh store
};
const Language CHINESE{"zh", "zh_CN.UTF-8"};
const Language ENGLISH{"en", "en_US.UTF-8"};

struct Walk {
    const char* tour;
    int width, height;
};

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.tour << " at " << walk.width << "x" << walk.height;
}

std::string Name(const Walk& walk) {
    std::string tour = walk.tour;
    if (tour.rfind("screens_", 0) == 0) tour = tour.substr(8);
    return tour + "_" + std::to_string(walk.width) + "x" + std::to_string(walk.height);
}

// The scripts' finger positions are drawn for 1280x720.
constexpr float SCRIPT_WIDTH = 1280, SCRIPT_HEIGHT = 720;

bool HasChinese(const std::string& text) {
    for (char32_t c : eng::TextLayout::DecodeUtf8(text))
        if (eng::TextLayout::IsCjk(c) || (c >= 0x3000 && c <= 0x303F)) return true;
    return false;
}

// The tour's command for this walk: finger positions scaled, a text to tap named in the walk's
// language (part and tool names are keys of the English table), a screenshot read as a `ui` answer.
std::vector<std::string> Commands(const std::string& command, const Walk& walk, const Language& language,
                                  const JsonValue& english, bool pictures) {
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return {command};
    const std::string& verb = words[0];
    if (verb == "screenshot") {
        if (pictures) return {command, "ui"};
        return {"ui"};
    }
    if (verb == "tap-text" && language.name == ENGLISH.name) {
        const std::string text = command.substr(9);
        return {"tap-text " + (english.Has(text) ? english[text].asString() : text)};
    }
    // Where the positions stand in the command: drag X1 Y1 X2 Y2 N, tap X Y, touch down|move|up ID X Y.
    std::size_t first = 0, count = 0;
    if (verb == "drag") first = 1, count = 4;
    if (verb == "tap" && words.size() == 3) first = 1, count = 2;
    if (verb == "touch") first = 3, count = 2;
    if (count == 0 || words.size() < first + count) return {command};
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        if (i >= first && i < first + count) {
            const bool x = (i - first) % 2 == 0;
            const float scale = x ? walk.width / SCRIPT_WIDTH : walk.height / SCRIPT_HEIGHT;
            word = std::to_string(std::lround(std::stof(word) * scale));
        }
        out += (i == 0 ? "" : " ") + word;
    }
    return {out};
}

struct Screen {
    std::string state;  // the screen the last `state` answer named
    int line = 0;       // of the screenshot in the tour
    JsonValue elements;
};

struct LanguageRun {
    std::vector<Screen> screens;
};

// The element's path with the number of elements of the same path before it: how the same label is
// found again in the other language's answer.
std::map<std::string, std::string> TextsByPlace(const JsonValue& elements) {
    std::map<std::string, std::string> out;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const JsonValue& e = elements[i];
        if (!e["text"].isString()) continue;
        const std::string path = e["path"].asString();
        out[path + "#" + std::to_string(seen[path]++)] = e["text"].asString();
    }
    return out;
}

// Each language names itself in its own words on the settings popup.
bool NamesALanguage(const std::string& path) {
    return path.find("/languageChineseButton/") != std::string::npos;
}

void CheckScreen(const Screen& screen, const Language& language) {
    SCOPED_TRACE(std::string(language.name) + ", the " + screen.state + " the tour photographs at line " +
                 std::to_string(screen.line));
    static const std::regex key(R"(^[a-z0-9_]+(\.[a-z0-9_]+)+$)");
    static const std::regex placeholder(R"(\{[0-9]\})");
    // A case transformation that lowers every letter after the first spoils a second sentence.
    static const std::regex lowerSentence(R"([.?!] +[a-z])");
    for (std::size_t i = 0; i < screen.elements.size(); ++i) {
        const JsonValue& e = screen.elements[i];
        if (!e["text"].isString() || e["text"].asString().empty()) continue;
        const std::string text = e["text"].asString(), path = e["path"].asString();
        if (language.name == ENGLISH.name && !NamesALanguage(path)) {
            EXPECT_FALSE(HasChinese(text)) << path << " shows Chinese on an English screen: " << text;
            EXPECT_FALSE(std::regex_search(text, lowerSentence))
                << path << " starts a sentence in lower case: " << text;
        }
        EXPECT_FALSE(std::regex_match(text, key)) << path << " shows a key instead of its text: " << text;
        EXPECT_FALSE(std::regex_search(text, placeholder))
            << path << " shows an unfilled placeholder: " << text;
        EXPECT_TRUE(e["fits"].asBool()) << path << " \"" << text << "\" " << e["misfit"].asString();
    }
}

// Walks one tour in one language; the screens it read, or a failure when it did not follow the tour.
LanguageRun Follow(const fs::path& file, const testsupport::Script& script, testsupport::ScriptedGame& game,
                   const std::vector<std::pair<std::size_t, std::string>>& sent, const Language& language) {
    SCOPED_TRACE(std::string("the walk in ") + language.name);
    LanguageRun run;
    testsupport::RunResult result = game.Finish();
    SCOPED_TRACE("its log:\n" + result.errors);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.answers.size(), sent.size()) << "one answer per command";
    const auto& steps = script.segments.front().steps;
    std::string state;
    for (std::size_t i = 0; i < sent.size() && i < result.answers.size(); ++i) {
        const auto& [stepIndex, command] = sent[i];
        const auto& step = steps[stepIndex];
        const JsonValue answer = Json::Parse(result.answers[i]);
        if (command == "state") state = answer["current"].asString();
        if (step.command.rfind("screenshot ", 0) == 0) {
            if (command == "ui")
                run.screens.push_back({state, step.line, answer["elements"]});
            else
                EXPECT_TRUE(answer["ok"].asBool()) << "line " << step.line << ": " << result.answers[i];
            continue;
        }
        bool answered = false;
        // An expectation that quotes Chinese quotes a text of the Chinese game.
        for (const auto& expectation : step.expectations) {
            if (language.name == ENGLISH.name && HasChinese(expectation)) continue;
            answered = true;
            std::string why;
            EXPECT_TRUE(testsupport::Matches(Json::Parse(expectation), answer, why, "answer"))
                << file.filename().string() << ":" << step.line << " `" << command << "`: " << why
                << "\n  got " << result.answers[i];
        }
        if (!answered) {
            EXPECT_TRUE(answer["ok"].asBool()) << file.filename().string() << ":" << step.line << " `"
                                               << command << "`: " << result.answers[i];
        }
    }
    return run;
}

class LanguageWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(LanguageWalk, EveryScreenShowsItsLanguageInTextsThatFit) {
    const Walk& walk = GetParam();
    const fs::path file = fs::path(E2E_SCRIPTS) / (std::string(walk.tour) + ".script");
    const testsupport::Script script = testsupport::Load(file);
    ASSERT_EQ(script.segments.size(), 1u) << "a tour is one run";
    const JsonValue english =
        Json::Parse(testsupport::ReadFile(std::string(REPAIRSHOP_TRANSLATIONS) + "/english.json"));
    ASSERT_TRUE(english.isMap());
    const char* keep = std::getenv("REPAIRSHOP_LANGUAGE_WALK_PICTURES");
    const bool pictures = keep != nullptr && std::string(keep) == "1";

    std::vector<std::string> flags;
    for (const auto& flag : script.flags)
        if (flag != "--render") flags.push_back(flag);
    if (pictures) flags.push_back("--render");
    flags.insert(flags.end(), {"--screen", std::to_string(walk.width) + "x" + std::to_string(walk.height)});

    // Both languages at once: the two games share nothing but the machine.
    struct Side {
        const Language* language;
        testsupport::TempDir dir;
        fs::path folder;
        std::vector<std::pair<std::size_t, std::string>> sent;
        std::unique_ptr<testsupport::ScriptedGame> game;
    };
    Side sides[2];
    sides[0].language = &CHINESE;
    sides[1].language = &ENGLISH;
    for (Side& side : sides) {
        std::string input;
        const auto& steps = script.segments.front().steps;
        for (std::size_t s = 0; s < steps.size(); ++s)
            for (const auto& command : Commands(steps[s].command, walk, *side.language, english, pictures)) {
                side.sent.emplace_back(s, command);
                input += command + "\n";
            }
        side.folder = side.dir.path();
        if (pictures) {
            side.folder = fs::path(E2E_SCREENSHOTS) / "languages" /
                          (std::string(side.language->name) + "-" + std::to_string(walk.width) + "x" +
                           std::to_string(walk.height)) /
                          walk.tour;
            fs::remove_all(side.folder);
            fs::create_directories(side.folder);
        }
        std::vector<std::string> runFlags{"--headless", "--automation", "--prefs", side.dir / "prefs.db"};
        runFlags.insert(runFlags.end(), flags.begin(), flags.end());
        side.game = std::make_unique<testsupport::ScriptedGame>(
            runFlags, input, side.dir.path(), side.folder,
            std::vector<std::string>{std::string("LC_ALL=") + side.language->locale});
    }
    LanguageRun chinese = Follow(file, script, *sides[0].game, sides[0].sent, CHINESE);
    LanguageRun inEnglish = Follow(file, script, *sides[1].game, sides[1].sent, ENGLISH);

    for (const Screen& screen : chinese.screens) CheckScreen(screen, CHINESE);
    for (const Screen& screen : inEnglish.screens) CheckScreen(screen, ENGLISH);
    ASSERT_EQ(chinese.screens.size(), inEnglish.screens.size());
    for (std::size_t i = 0; i < chinese.screens.size(); ++i) {
        SCOPED_TRACE("the " + chinese.screens[i].state + " the tour photographs at line " +
                     std::to_string(chinese.screens[i].line));
        const auto zh = TextsByPlace(chinese.screens[i].elements);
        const auto en = TextsByPlace(inEnglish.screens[i].elements);
        for (const auto& [place, text] : zh) {
            const auto other = en.find(place);
            if (other == en.end()) continue;
            EXPECT_FALSE(text.empty() && !other->second.empty())
                << place << " is empty in Chinese but says \"" << other->second << "\" in English";
            EXPECT_FALSE(!text.empty() && other->second.empty())
                << place << " is empty in English but says \"" << text << "\" in Chinese";
        }
    }
}

// The hand repair's rubbing path is drawn for a 1280x720 screen: a larger one needs more strokes.
const Walk WALKS[] = {
    {"screens_tour", 1280, 720},          {"screens_tour", 1920, 1080},
    {"screens_tour_workshop", 1280, 720}, {"screens_tour_workshop", 1920, 1080},
    {"screens_tour_failure", 1280, 720},  {"screens_tour_failure", 1920, 1080},
    {"screens_tour_minigame", 1280, 720}, {"screens_tour", 1024, 768},
    {"screens_tour", 2400, 1080},
};

INSTANTIATE_TEST_SUITE_P(Tours, LanguageWalk, ::testing::ValuesIn(WALKS),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
