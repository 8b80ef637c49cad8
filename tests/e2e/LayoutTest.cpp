// Every screen the rendered tours show, at four window shapes (4:3, the 16:9 of development, a tall
// phone held upright and a wide phone): no button may overlap another or reach past the screen's
// edge. The tours' own commands drive the walk; where a tour takes a picture, this test reads the
// screen's elements instead. Raw touches are scaled from the tours' 1280x720 to the shape under test, and
// each `state` the tour expects must be reached, so that a walk gone astray fails instead of checking fewer
// screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Shape {
    int width;
    int height;
};

struct Box {
    std::string path;
    float x0, y0, x1, y1;
};

constexpr const char* TOURS[] = {"screens_tour", "screens_tour_workshop", "screens_tour_minigame",
                                 "screens_tour_failure"};
constexpr float SLACK = 1;  // pixels of rounding allowed at an edge or between neighbours

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A raw touch or tap moved from the tours' 1280x720 to the shape under test; other commands as they
// stand (a drag scrolls a list by its length, which the shape does not change).
std::string Scaled(const std::string& command, Shape shape) {
    std::vector<std::string> w = Words(command);
    if (w.empty()) return command;
    const float sx = static_cast<float>(shape.width) / 1280, sy = static_cast<float>(shape.height) / 720;
    auto at = [&](std::size_t i, float scale) { w[i] = std::to_string(std::stof(w[i]) * scale); };
    if (w[0] == "tap" && w.size() == 3) {
        at(1, sx), at(2, sy);
    } else if (w[0] == "touch" && w.size() == 5) {
        at(3, sx), at(4, sy);
    } else {
        return command;
    }
    std::string out;
    for (const auto& word : w) out += (out.empty() ? "" : " ") + word;
    return out;
}

// The buttons a player sees: those of the advert's own canvas when it covers the game, else all; a
// button in a scrolled list only as far as its list's viewport shows it.
std::vector<Box> VisibleButtons(const nlohmann::json& elements) {
    std::vector<Box> viewports, buttons;
    bool advert = false;
    for (const auto& e : elements) {
        const std::string path = e["path"];
        if (path.rfind("AdOverlayCanvas", 0) == 0) advert = true;
        const auto& r = e["rect"];
        Box b{path, r[0], r[1], r[0].get<float>() + r[2].get<float>(), r[1].get<float>() + r[3].get<float>()};
        if (e["name"] == "Viewport") viewports.push_back(b);
        if (e.value("button", false)) buttons.push_back(b);
    }
    std::vector<Box> shown;
    for (Box b : buttons) {
        if (advert && b.path.rfind("AdOverlayCanvas", 0) != 0) continue;
        for (const Box& v : viewports)
            if (b.path.rfind(v.path + "/", 0) == 0) {
                b.x0 = std::max(b.x0, v.x0), b.y0 = std::max(b.y0, v.y0);
                b.x1 = std::min(b.x1, v.x1), b.y1 = std::min(b.y1, v.y1);
            }
        if (b.x1 - b.x0 > SLACK && b.y1 - b.y0 > SLACK) shown.push_back(b);
    }
    return shown;
}

// What is wrong with the buttons of one screen, one line per fault.
std::vector<std::string> Faults(const std::vector<Box>& buttons, Shape shape) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Box& a = buttons[i];
        if (a.x0 < -SLACK || a.y0 < -SLACK || a.x1 > shape.width + SLACK || a.y1 > shape.height + SLACK)
            faults.push_back(a.path + " leaves the screen");
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Box& b = buttons[j];
            // A button inside another (a list row's own button) is part of it, not in its way.
            if (b.path.rfind(a.path + "/", 0) == 0 || a.path.rfind(b.path + "/", 0) == 0) continue;
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (w > SLACK && h > SLACK) faults.push_back(a.path + " overlaps " + b.path);
        }
    }
    return faults;
}

// One finger sweeps the hand-repair part's screen box, row by row, until the part is repaired.
void RubClean(testsupport::GameProcess& game) {
    const nlohmann::json m = game.Run("minigame");
    if (!m.value("ok", false) || !m["rect"].is_array()) return;
    const float x0 = m["rect"][0], y0 = m["rect"][1], w = m["rect"][2], h = m["rect"][3];
    auto point = [](float x, float y) { return std::to_string(x) + " " + std::to_string(y); };
    game.Run("touch down 9 " + point(x0, y0));
    for (int pass = 0; pass < 6 && game.Run("state").value("current", "") == "FixPartMinigameState"; ++pass)
        for (float y = y0; y <= y0 + h; y += 40)
            for (float x = x0; x <= x0 + w; x += 40) {
                game.Run("touch move 9 " + point(x, y));
                game.Run("frames 1");
            }
    game.Run("touch up 9 " + point(x0, y0));
    game.Run("frames 2");
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, NoButtonOverlapsAnotherOrLeavesTheScreen) {
    const Shape shape = GetParam();
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    for (const char* tour : TOURS) {
        SCOPED_TRACE(tour);
        std::ifstream in(fs::path(E2E_SCRIPTS) / (std::string(tour) + ".script"));
        ASSERT_TRUE(in) << tour;
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);

        testsupport::TempDir dir;
        std::vector<std::string> args{
            REPAIRSHOP_EXE, "--headless", "--automation", "--prefs", dir / "prefs.db", "--screen", size};
        for (const auto& line : lines)
            if (line.rfind("#!", 0) == 0)
                for (const auto& flag : Words(line.substr(2)))
                    if (flag != "--render") args.push_back(flag);  // nothing is drawn, only laid out
        testsupport::GameProcess game(args);
        ASSERT_TRUE(game.running());

        int screens = 0;
        nlohmann::json last;
        std::string lastCommand;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            if (line.rfind("#>", 0) == 0) {
                // Only where the walk is: the tour's other figures belong to its own shape.
                const auto expected = nlohmann::json::parse(line.substr(2), nullptr, false);
                if (lastCommand == "state" && expected.is_object() && expected.contains("current")) {
                    // The tour's finger path cleans the part at its own shape; elsewhere the part
                    // stands elsewhere, so it is swept clean here.
                    if (last.value("current", "") == "FixPartMinigameState" &&
                        expected["current"] != "FixPartMinigameState") {
                        RubClean(game);
                        last = game.Run("state");
                    }
                    ASSERT_EQ(last.value("current", ""), expected["current"]) << tour << ":" << n;
                }
                continue;
            }
            if (line.empty() || line[0] == '#') continue;
            if (line.rfind("screenshot", 0) == 0) {
                const nlohmann::json ui = game.Run("ui");
                ASSERT_TRUE(ui.value("ok", false)) << ui.dump();
                for (const auto& fault : Faults(VisibleButtons(ui["elements"]), shape))
                    ADD_FAILURE() << size << " " << tour << ":" << n + 1 << " " << line.substr(11) << ": "
                                  << fault;
                ++screens;
                continue;
            }
            lastCommand = Words(line).front();
            last = game.Run(Scaled(line, shape));
            // A list runs longer on some shapes than the tour's drags scroll: scroll on until the row
            // the tour taps comes up (a row the list has not made yet lies further down).
            auto misses = [](const nlohmann::json& a) {
                const std::string error = a.value("error", "");
                return !a.value("ok", false) && (error.find("off screen") != std::string::npos ||
                                                 error.find("scrolled out") != std::string::npos ||
                                                 error.find("no active UI element") != std::string::npos);
            };
            bool above = false;  // where the row was last seen: above the list's view, or below it
            for (int more = 0; more < 24 && misses(last); ++more) {
                // Short drags toward the row (y grows upward; a row in the upper half is pulled down),
                // as the list makes rows only near its view: a row it has not made yet lies on in the
                // direction of the last drag, further down the list before any.
                const std::string error = last.value("error", "");
                auto at = error.find("centre is at (");
                if (at == std::string::npos) at = error.find("a tap at (");
                const auto comma = at == std::string::npos ? at : error.find(", ", at);
                if (comma != std::string::npos)
                    above = std::stof(error.substr(comma + 2)) > shape.height / 2.0f;
                const int x = shape.width / 2, low = shape.height * 2 / 5, high = shape.height * 3 / 5;
                game.Run("drag " + std::to_string(x) + " " + std::to_string(above ? high : low) + " " +
                         std::to_string(x) + " " + std::to_string(above ? low : high) + " 30");
                game.Run("wait 1");
                last = game.Run(Scaled(line, shape));
            }
            ASSERT_TRUE(last.value("ok", false))
                << tour << ":" << n + 1 << " `" << line << "`: " << last.dump();
        }
        EXPECT_GT(screens, 0);
        game.Run("quit");
        EXPECT_EQ(game.Finish(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ScreenShapes,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{1080, 1920},
                                           Shape{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
