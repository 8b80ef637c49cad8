// The real game, headless, against a loopback cross-promotion server sending a campaign: the title
// screen shows the icon (a screenshot is kept as crosspromo_title.png in the build folder), a tap opens
// the link through the system's URL opener (a stub xdg-open on PATH) and "click" reaches the server.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/platform/Json.h"
#include "tests/game/crosspromo/CrosspromoWorld.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace crosspromo_test {
namespace {

// The executable with its automation driver on two pipes, its answers read as the engine's JSON.
class Game : public testsupport::GameProcess {
public:
    using GameProcess::GameProcess;
    eng::JsonValue Send(const std::string& command) { return eng::Json::Parse(Ask(command)); }
};

const eng::JsonValue* FindElement(const eng::JsonValue& ui, const std::string& name) {
    for (const auto& e : ui["elements"].asList())
        if (e["name"].asString() == name) return &e;
    return nullptr;
}

class CrosspromoEndToEndTest : public CrosspromoWorld {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "a release game reads no test server address from its environment";
#endif
        CrosspromoWorld::SetUp();
    }

    // The game on its title screen with the campaign's icon shown.
    std::unique_ptr<Game> StartOnTitleWithIcon() {
        fs::create_directories(dir.path() / "bin");
        testsupport::WriteFile(dir / "bin/xdg-open",
                               "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened() + "'\n");
        fs::permissions(dir / "bin/xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        auto game = std::make_unique<Game>(
            std::vector<std::string>{REPAIRSHOP_EXE, "--headless", "--render", "--automation", "--prefs",
                                     dir / "prefs.db", "--screen", "1280x720"},
            std::vector<std::string>{
                "PATH=" + (dir / "bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin"),
                "REPAIRSHOP_CROSSPROMO_URL=" + server->base() + "crosspromo",
                "REPAIRSHOP_HOME_URL=" + server->base(), "REPAIRSHOP_CA_FILE=" + server->caFile()});
        if (!game->running()) return nullptr;
        game->Send("wait 16");
        if (game->Send("state")["current"].asString() != "TitleState") return nullptr;
        // The campaign and its picture arrive over the network in wall time: up to 20 s on a busy machine.
        for (int i = 0; i < 1000; ++i) {
            game->Send("frames 2");
            if (FindElement(game->Send("ui"), "Icon") != nullptr) return game;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return nullptr;
    }
    std::string opened() const {
        return dir / "opened.txt";
    }

    testsupport::TempDir dir;
};

TEST_F(CrosspromoEndToEndTest, TitleScreenShowsTheIconAndATapOpensTheLink) {
    server->SetReply(server->Campaign("store.example/repairshop-2", "600"));
    auto running = StartOnTitleWithIcon();
    ASSERT_NE(running, nullptr) << "no icon on the title screen";
    Game& game = *running;
    const std::string opened = this->opened();
    eng::JsonValue ui;
    const eng::JsonValue* icon = nullptr;
    game.Send("wait 0.5");  // let the icon settle before the picture is taken
    const std::string shot = (fs::current_path() / "crosspromo_title.png").string();
    EXPECT_TRUE(game.Send("screenshot " + shot)["ok"].asBool());

    ui = game.Send("ui");
    icon = FindElement(ui, "Icon");
    ASSERT_NE(icon, nullptr);
    const auto& rect = (*icon)["rect"];
    const double x = rect[0].asFloat() + rect[2].asFloat() / 2, y = rect[1].asFloat() + rect[3].asFloat() / 2;
    EXPECT_GT(rect[2].asFloat(), 150.0) << "about 17 % of the screen's width";
    EXPECT_TRUE(game.Send("tap " + std::to_string(x) + " " + std::to_string(y))["ok"].asBool());
    game.Send("wait 1");
    for (int i = 0; i < 1000 && (Methods().size() < 2 || testsupport::ReadFile(opened).empty()); ++i) {
        game.Send("frames 2");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(testsupport::ReadFile(opened), "https://store.example/repairshop-2\n");
    // The click and the next "view" leave in the same frame on two connections: either may land first.
    auto methods = Methods();
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(methods[0], "view");
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "click"), 1);
    EXPECT_EQ(FindElement(game.Send("ui"), "Icon"), nullptr) << "the icon goes once tapped";
    EXPECT_TRUE(game.Send("quit")["ok"].asBool());
}

TEST_F(CrosspromoEndToEndTest, IconGoesWhenTheTitleScreenIsLeft) {
    server->SetReply(server->Campaign("store.example/repairshop-2", "600"));
    auto game = StartOnTitleWithIcon();
    ASSERT_NE(game, nullptr) << "no icon on the title screen";
    EXPECT_TRUE(game->Send("tap-ui startButton")["ok"].asBool());
    game->Send("wait 1");
    EXPECT_NE(game->Send("state")["current"].asString(), "TitleState");
    EXPECT_EQ(FindElement(game->Send("ui"), "Icon"), nullptr);
    EXPECT_TRUE(testsupport::ReadFile(opened()).empty());
    game->Send("quit");
}

}  // namespace
}  // namespace crosspromo_test
