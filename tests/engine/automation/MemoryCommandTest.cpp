// The `memory` command reports what the kernel counts for this process, in KiB, now and at its peak.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/HeadlessEngine.h"

using namespace eng;
using json = nlohmann::json;

namespace {
class MemoryCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.started); }
    json Run(const std::string& line) { return game.Run(line); }

    testsupport::HeadlessEngine game;
};

TEST_F(MemoryCommandTest, FollowsMemoryTakenAndKeepsItsPeakAfterItIsGiven) {
    json before = Run("memory");
    ASSERT_TRUE(before["ok"].get<bool>()) << before.dump();
    const long long rss0 = before["rssKiB"].get<long long>();
    const long long peak0 = before["peakRssKiB"].get<long long>();
    EXPECT_GT(rss0, 1000);  // a process with the engine loaded holds more than a megabyte
    EXPECT_GE(peak0, rss0);

    constexpr long long TAKEN_KIB = 64 * 1024;
    json during, after;
    {
        std::vector<char> block(TAKEN_KIB * 1024, 1);  // every page written, so resident
        volatile char last = block.back();
        (void)last;
        during = Run("memory");
    }
    after = Run("memory");
    const long long grown = during["rssKiB"].get<long long>() - rss0;
    // In KiB, not bytes or pages: the 64 MiB show as about 65,536.
    EXPECT_GT(grown, TAKEN_KIB * 9 / 10);
    EXPECT_LT(grown, TAKEN_KIB * 2);
    EXPECT_GE(during["peakRssKiB"].get<long long>(), during["rssKiB"].get<long long>());
    // The kernel batches its counters, so the peak is compared with a margin, not to the last KiB.
    EXPECT_GT(after["peakRssKiB"].get<long long>(), rss0 + TAKEN_KIB * 9 / 10);
}

TEST_F(MemoryCommandTest, CountsTheSceneObjectsAndStoredKeysAlive) {
    json before = Run("memory");
    for (int i = 0; i < 3; ++i) GameObject::Create("crate");
    Run("prefs set-int coins 5");
    Run("prefs set-string player.name 张三");
    json after = Run("memory");
    EXPECT_EQ(after["objects"].get<int>() - before["objects"].get<int>(), 3);
    EXPECT_EQ(after["prefsKeys"].get<int>() - before["prefsKeys"].get<int>(), 2);
    EXPECT_FALSE(Run("memory now")["ok"].get<bool>());
}

}  // namespace
