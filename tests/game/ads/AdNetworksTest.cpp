// The ad networks: Tapjoy's connection and placements on the desktop kit, the packaged per-game
// settings, and Heyzap's event translation.
#include <algorithm>

#include "game/ads/TapjoyPlacementsModule.h"
#include "tests/game/ads/AdsWorld.h"
#include "tests/support/LogCapture.h"

namespace ads_test {
namespace {

using namespace Common::Managers;

using AdNetworksTest = AdsWorld;

TEST_F(AdNetworksTest, PlacementsAreDefinedOnceConnectedWithEverySuffix) {
    Start();
    auto* manager = Get<TapjoyManager>();
    EXPECT_FALSE(manager->connected);
    EXPECT_TRUE(tapjoy.requests().empty()) << "nothing is defined before the connection";
    // SetUp stores this key with spaces and a line break around it. The kit already has it here,
    // before the frame that the connection needs.
    EXPECT_EQ(tapjoy.androidKey(), "key-for-tests") << "the key is trimmed";
    Frames(1);
    ASSERT_TRUE(manager->connected);
    const auto& requested = tapjoy.requests();
    // Four names, each on its own and with the six other suffixes; Common_nofloor and Rewarded_nofloor
    // were already defined as Common and Rewarded with "_nofloor".
    EXPECT_EQ(requested.size(), 4u * 7u - 2u);
    EXPECT_EQ(requested.front(), "Common");
    for (const char* name :
         {"Common_floor1", "Common_nofloor_nofloor", "Rewarded_floor5", "Rewarded_nofloor"})
        EXPECT_NE(std::find(requested.begin(), requested.end(), name), requested.end()) << name;
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "Common_nofloor"), 1)
        << "defined by its own name and again as Common + _nofloor: requested once";

    // Content arrives a frame after it is requested, so a placement is ready two frames after the
    // start: one to connect, one to load.
    Frames(1);
    EXPECT_TRUE(manager->IsPlacementReadyToBeShown("Rewarded_floor2"));
    // Showing spends the content and requests the same placement again, so it is not ready until
    // the next frame.
    manager->ShowPlacement("Rewarded_floor2");
    EXPECT_EQ(tapjoy.shownCount(), 1);
    EXPECT_FALSE(manager->IsPlacementReadyToBeShown("Rewarded_floor2")) << "used up until the next content";
    EXPECT_EQ(tapjoy.requests().back(), "Rewarded_floor2") << "the next content is asked for at once";
    Frames(1);
    EXPECT_TRUE(manager->IsPlacementReadyToBeShown("Rewarded_floor2"));
}

TEST_F(AdNetworksTest, UnknownPlacementIsDefinedButNotShownAndEverythingWaitsForTheConnection) {
    Start();
    auto* manager = Get<TapjoyManager>();
    testsupport::LogCapture log;
    // No frame has run since Start, so the connection is still pending and the call is answered
    // with a warning.
    manager->ShowPlacement("Common");
    EXPECT_EQ(log.Find(eng::LogLevel::Warning, "Not connected"), "Not connected to Tapjoy!");
    EXPECT_FALSE(manager->IsPlacementReadyToBeShown("Common"));

    Frames(2);
    log.Clear();
    manager->ShowPlacement("Shop");
    EXPECT_EQ(log.Find(eng::LogLevel::Warning, "Shop"),
              "Placement Shop isn't defined! Trying to define placement!");
    EXPECT_TRUE(manager->IsPlacementDefined("Shop"));
    EXPECT_EQ(tapjoy.shownCount(), 0);

    int late = 0;
    manager->AddOnConnectedCallback([&] { ++late; });
    // No frame passes between adding the callback and this check, so it has to run inside the call
    // itself.
    EXPECT_EQ(late, 1) << "a callback added after the connection runs at once";
}

TEST_F(AdNetworksTest, RefusedConnectionIsRetriedUntilItSucceeds) {
    // Set before Start, so that the first attempt is refused as well.
    tapjoy.SetRefuseConnections(true);
    Start();
    Frames(5);
    EXPECT_FALSE(Get<TapjoyManager>()->connected);
    EXPECT_EQ(tapjoy.connectAttempts(), 5) << "one new attempt per failure, at once";
    tapjoy.SetRefuseConnections(false);
    // The retries go on by themselves, so one frame after the refusal ends is enough, with no new
    // call on the manager.
    Frames(1);
    EXPECT_TRUE(Get<TapjoyManager>()->connected);
}

TEST_F(AdNetworksTest, MissingSettingsFileGivesEmptyKeysAndNoConnection) {
    // SetUp has already loaded settings with a key. They must be dropped before Start, because
    // that is when the key is handed to the kit.
    VuzodFiles::Forget();
    Start();
    Frames(3);
    EXPECT_EQ(tapjoy.androidKey(), "");
    EXPECT_FALSE(Get<TapjoyManager>()->connected);
}

TEST_F(AdNetworksTest, SettingsFileIsReadPerGameWithItsTypedMaps) {
    // Quotes are escaped twice in the file: JSON decoding turns \\\" into \", and the settings
    // turn that into a plain quote. No Start is needed, as the settings are loaded and read
    // through static calls.
    VuzodFiles::LoadFromText(R"({
        "other": {"ints": {"n": 3}},
        "mine": {"strings": {"quoted": "say \\\"hi\\\""}, "floats": {"f": 1.5}, "bools": {"b": true}}
    })");
    const auto mine = VuzodFiles::GetSettingsForGame("mine");
    EXPECT_EQ(mine.GetString("quoted"), "say \"hi\"");
    EXPECT_EQ(mine.GetFloat("f"), 1.5f);
    EXPECT_TRUE(mine.GetBool("b"));
    EXPECT_FALSE(mine.HasInt("n")) << "a missing member counts as empty";
    EXPECT_EQ(VuzodFiles::GetSettingsForGame("other").GetInt("n"), 3);
    EXPECT_TRUE(VuzodFiles::GetSettingsForGame("unknown").GetStrings().empty());
    VuzodFiles::LoadFromText("not json");
    // Text that does not parse clears what was loaded before, so "mine" comes back empty instead
    // of keeping its old values.
    EXPECT_TRUE(VuzodFiles::GetSettingsForGame("mine").GetStrings().empty());
}

TEST_F(AdNetworksTest, HeyzapEventsBecomeCallbackKindsAndStatistics) {
    Start();
    auto* heyzap = Get<HeyzapManagerV2>();
    std::vector<int> banner, rewarded;
    heyzap->ShowBanner([&](auto kind) { banner.push_back(static_cast<int>(kind)); });
    heyzap->HZBannerAdListener("hide", "tag");
    heyzap->HZBannerAdListener("error", "tag");
    heyzap->HZBannerAdListener("loaded", "tag");
    EXPECT_EQ(banner, (std::vector<int>{1, 0})) << "hide reports ERROR, error reports nothing";

    heyzap->ShowRewardedAd("tag", [&](auto kind) { rewarded.push_back(static_cast<int>(kind)); });
    for (const char* state : {"show", "incentivized_result_complete", "incentivized_result_incomplete",
                              "fetch_failed", "failed", "click"})
        heyzap->HZIncentivizedAdListener(state, "tag");
    // Six states give five callbacks: in order 0 for show, 4 and 5 for the complete and incomplete
    // results, 3 for fetch_failed and 2 for failed. The click turns up in the statistics instead.
    EXPECT_EQ(rewarded, (std::vector<int>{0, 4, 5, 3, 2}));
    // Reading the statistics empties their queue, so the text is taken once and kept for both
    // checks.
    const std::string stats = Stats();
    EXPECT_NE(stats.find("\"stepid\" : \"heyzap\""), std::string::npos) << stats;
    EXPECT_NE(stats.find("clickedAd"), std::string::npos) << stats;
    EXPECT_FALSE(heyzap->AreAnyAdsAvaible());

    heyzap->publisherId.clear();
    EXPECT_THROW(heyzap->Init(), std::runtime_error);
}

}  // namespace
}  // namespace ads_test
