// The real executable against a loopback HTTPS server named through the development overrides: a
// fresh installation registers, logs in and uploads its first statistics about ten seconds in.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::GameProcess;

TEST(TelemetryRunTest, FreshInstallationRegistersLogsInAndUploadsTheFirstPing) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release game reads no test server address from its environment";
#endif
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.running());
    testsupport::TempDir dir;
    GameProcess game({REPAIRSHOP_EXE, "--headless", "--automation", "--prefs", dir / "prefs.db"},
                     {"REPAIRSHOP_HOME_URL=" + server.base(), "REPAIRSHOP_CA_FILE=" + server.caFile()});
    ASSERT_TRUE(game.running());

    // The web client is served by the frame loop, which stands still while the driver waits for a
    // command: the test steps single frames (a sixtieth of a second of play each) while it waits, up to
    // three seconds of wall time for each exchange.
    auto pumpUntil = [&](std::size_t count, int frames) {
        for (int i = 0; i < frames && server.count() < count; ++i) {
            game.Ask("frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return server.count();
    };
    EXPECT_NE(game.Ask("wait 2").find("\"ok\":true"), std::string::npos);
    ASSERT_EQ(pumpUntil(2, 60), 2u) << "registration and login go out at start";
    EXPECT_NE(game.Ask("wait 6").find("\"ok\":true"), std::string::npos);
    EXPECT_EQ(pumpUntil(3, 30), 2u) << "nothing more before ten seconds of play";
    EXPECT_NE(game.Ask("wait 2").find("\"ok\":true"), std::string::npos);
    ASSERT_EQ(pumpUntil(3, 60), 3u);

    auto requests = server.requests();
    EXPECT_EQ(requests[0].path, "/stats/registration");
    EXPECT_EQ(requests[1].path, "/stats/login");
    EXPECT_EQ(requests[2].path, "/stats/trackMultipleStats");
    EXPECT_EQ(requests[0].contentType.rfind("application/x-www-form-urlencoded", 0), 0u);
    EXPECT_EQ(requests[0].body, requests[1].body) << "registration and login carry the same fields";
    auto fields = testsupport::DecodeForm(requests[2].body);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"platform", "android"}));
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"gamename", "repairshop"}));
    EXPECT_EQ(fields[2].first, "playerId");
    EXPECT_FALSE(fields[2].second.empty());
    EXPECT_EQ(fields[3].first, "stats");
    // A fresh installation also reports that notifications were allowed for the first time.
    EXPECT_EQ(fields[3].second,
              "{ \"body\" : [{\n\t\"serversideId\" : \"notificationsAccepted\"\n},\n{\n\t\"serversideId\" : "
              "\"ping\"\n}] }");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
