// With one seed the job offers are the same however long the title screen stayed up: the rules that
// run every frame there draw from the shared generator, the offers from a stream of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

// The offers of the job list that opens after the title, for a player with three jobs done.
nlohmann::json OffersAfterTitle(const std::string& seed, double secondsOnTitle) {
    testsupport::TempDir dir;
    testsupport::GameProcess game(
        {REPAIRSHOP_EXE, "--headless", "--automation", "--seed", seed, "--prefs", dir / "prefs.db"});
    EXPECT_TRUE(game.running());
    EXPECT_TRUE(game.Run("prefs set-int jobs.done 3")["ok"]);
    EXPECT_EQ(game.Run("wait 16")["ok"], true);
    EXPECT_EQ(game.Run("state")["current"], "TitleState");
    EXPECT_EQ(game.Run("wait " + std::to_string(secondsOnTitle))["ok"], true);
    EXPECT_EQ(game.Run("tap-ui startButton")["ok"], true);
    EXPECT_EQ(game.Run("frames 5")["ok"], true);
    EXPECT_EQ(game.Run("state")["current"], "ChooseJobState");
    nlohmann::json offers = game.Run("jobs")["jobs"];
    EXPECT_EQ(game.Finish(), 0);
    return offers;
}

TEST(SeededOffersTest, OneSeedGivesTheSameOffersWhateverTheTimeOnTheTitle) {
    const nlohmann::json first = OffersAfterTitle("5", 0);
    ASSERT_TRUE(first.is_array());
    ASSERT_GE(first.size(), 3u);
    for (double seconds : {0.5, 3.3}) EXPECT_EQ(OffersAfterTitle("5", seconds), first) << seconds << " s";
    EXPECT_NE(OffersAfterTitle("6", 0), first) << "another seed, other offers";
}

}  // namespace
