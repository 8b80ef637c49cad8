// The prompt and link modules: rate-us and tips schedules, the level-skip threshold, the other-games
// link rotation, the extra title buttons, and the privacy policy address.
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "game/model/modules/SeeOtherGamesModule.h"
#include "game/model/modules/TimeBasedRateUsReminderModule.h"
#include "game/prompts/AdditionalTitleButtonsModule.h"
#include "game/prompts/LevelBasedRateUsReminderModule.h"
#include "game/prompts/LevelSkippingConfigModule.h"
#include "game/prompts/MultiplayerModule.h"
#include "game/prompts/PrivacyPolicyButton.h"
#include "game/prompts/TimeBasedDidYouKnowModule.h"
#include "tests/game/ads/AdsWorld.h"
#include "tests/support/LogCapture.h"

namespace ads_test {
namespace {

using namespace Common::Managers;

// Drives prompt and link modules by asking them direct questions and comparing the answers with
// schedules worked out by hand. Modules that belong to the game are fetched from ModelManager
// after Start; the others come from Standalone, which builds them on their own defaults. Many
// questions change state: a reminder that answers true counts itself as shown, so the order and
// number of calls are part of each test. The counts of the rate reminders go through prefs, while
// the count of the tips stays in the module object.
class PromptsTest : public AdsWorld {
protected:
    // A framework module the game does not create, on its own defaults.
    template <class M>
    std::unique_ptr<M> Standalone() {
        // The module writes its defaults into a description first, because the settings assigned
        // next are copied from there. A test that changes a setting changes only this module's
        // copy.
        auto module = std::make_unique<M>();
        Common::Model::ModelDescription description("1");
        module->FillModelDescription(description);
        module->AssignSettings(
            std::make_shared<Common::Model::Settings>(description.GetDefaultSettings().ShallowCopy()));
        module->AssignIAPContext(std::make_shared<ModelModuleContext>());
        return module;
    }
    // Asks once for each whole number from 0 to until, both included and in rising order. The
    // order matters, since a true answer moves the next due time.
    static std::vector<int> DueAt(const std::function<bool(int)>& question, int until) {
        std::vector<int> due;
        for (int t = 0; t <= until; ++t)
            if (question(t)) due.push_back(t);
        return due;
    }
};

TEST_F(PromptsTest, TimeBasedRateReminderFallsDueAfterFortyThenEverySixtyUntilRated) {
    Start();
    auto* rate = Get<ModelManager>()->timeBasedRateUs;
    // The limit is 40 + 60 × reminders already shown and must be exceeded, not just reached: 41
    // passes 40, then 101 passes 100, 161 passes 160 and 221 passes 220. The next would be 281,
    // beyond the 230 asked.
    EXPECT_EQ(DueAt([&](int t) { return rate->HasToShowRateReminder(t); }, 230),
              (std::vector<int>{41, 101, 161, 221}));
    EXPECT_EQ(prefs.GetInt("shownRateReminder"), 4);
    TimeBasedRateUsReminderModule::RatedAlready();
    EXPECT_FALSE(rate->HasToShowRateReminder(100000));
    EXPECT_EQ(prefs.GetInt("ratedAlreadyPrefID"), 1);
}

TEST_F(PromptsTest, TimeBasedRateReminderCanBeSwitchedOffAndKeepsItsCountAcrossStarts) {
    Start();
    auto* rate = Get<ModelManager>()->timeBasedRateUs;
    // Shown at 50, yet the next limit is 40 + 60 = 100 and not 50 + 60 = 110: the schedule follows
    // the count, not the time of the last reminder.
    EXPECT_TRUE(rate->HasToShowRateReminder(50));
    Start();
    rate = Get<ModelManager>()->timeBasedRateUs;
    EXPECT_FALSE(rate->HasToShowRateReminder(60)) << "the count is stored: the next is due after 100";
    EXPECT_TRUE(rate->HasToShowRateReminder(101));
    // 1000 is far past the next limit of 160, so only the switch can explain the refusal.
    Model().SetBool(TimeBasedRateUsReminderModule::keyEnabled(), false);
    EXPECT_FALSE(rate->HasToShowRateReminder(1000));
}

TEST_F(PromptsTest, LevelBasedRateReminderAsksOncePerQualifyingLevel) {
    Start();
    auto rate = Standalone<LevelBasedRateUsReminderModule>();
    // By default the first level is 0 and the divider 4, so the multiples of 4 qualify.
    EXPECT_EQ(DueAt([&](int level) { return rate->HasToShowRateReminderForLevel(level); }, 13),
              (std::vector<int>{0, 4, 8, 12}));
    EXPECT_FALSE(rate->HasToShowRateReminderForLevel(8)) << "each level once";
    EXPECT_EQ(prefs.GetInt("shownRateReminder8"), 1);
    // A divider of 0 means no repeats: only the first level itself, 20, still qualifies among 0 to
    // 40.
    rate->settings().SetInt(LevelBasedRateUsReminderModule::keyNextLevelDivider(), 0);
    rate->settings().SetInt(LevelBasedRateUsReminderModule::keyFirstLevel(), 20);
    EXPECT_EQ(DueAt([&](int level) { return rate->HasToShowRateReminderForLevel(level); }, 40),
              (std::vector<int>{20}));
    LevelBasedRateUsReminderModule::RatedAlready();
    EXPECT_FALSE(rate->HasToShowRateReminderForLevel(16));
}

TEST_F(PromptsTest, TipsWaitForTheSecondSessionAndCountOnlyWithinARun) {
    Start(1);
    auto tips = Standalone<TimeBasedDidYouKnowModule>();
    tips->settings().SetBool(TimeBasedDidYouKnowModule::keyEnabled(), true);
    EXPECT_FALSE(tips->HasToShowDidYouKnow(10000)) << "never in the first session";

    Start(2);
    // The first limit is 600 and each tip shown adds 900, giving 600, 1500 and 2400; the first
    // whole second past each is the one listed.
    EXPECT_EQ(DueAt([&](int t) { return tips->HasToShowDidYouKnow(static_cast<float>(t)); }, 2500),
              (std::vector<int>{601, 1501, 2401}));
    // The three tips shown by the other module do not delay this one, because the count is not in
    // the shared store.
    auto fresh = Standalone<TimeBasedDidYouKnowModule>();
    fresh->settings().SetBool(TimeBasedDidYouKnowModule::keyEnabled(), true);
    EXPECT_TRUE(fresh->HasToShowDidYouKnow(601)) << "a new run starts again from the first time";
    fresh->settings().SetBool(TimeBasedDidYouKnowModule::keyEnabled(), false);
    EXPECT_FALSE(fresh->HasToShowDidYouKnow(5000));
}

TEST_F(PromptsTest, TipsListTheirVideosAndWhereTheyAreServed) {
    Start();
    auto tips = Standalone<TimeBasedDidYouKnowModule>();
    EXPECT_TRUE(tips->GetVideoNames().empty());
    // Slots 0 and 7 are filled and those between stay empty; the list skips the gaps and keeps
    // slot order.
    tips->settings().SetString(TimeBasedDidYouKnowModule::keyVideoName(0), "brakes");
    tips->settings().SetString(TimeBasedDidYouKnowModule::keyVideoName(7), "tyres");
    tips->settings().SetInt(TimeBasedDidYouKnowModule::keyGoToState(7), 2);
    EXPECT_EQ(tips->GetVideoNames(), (std::vector<std::string>{"brakes", "tyres"}));
    EXPECT_EQ(tips->GetGoToState(7), TimeBasedDidYouKnowModule::GoToState::Blueprints);
    // Choosing a target state does not switch the feature on; that is a separate setting, off by
    // default.
    EXPECT_FALSE(tips->IsGoToFeatureEnabled(7));
    EXPECT_EQ(TimeBasedDidYouKnowModule::GetVideoUrl("brakes"),
              std::string(TimeBasedDidYouKnowModule::TIPS_CONTENT_URL) +
                  "DidYouKnow/VideoPath?filePath=didYouKnow/brakes");
}

TEST_F(PromptsTest, LevelSkipThresholdAndSmallSwitches) {
    Start();
    auto skipping = Standalone<LevelSkippingConfigModule>();
    skipping->settings().SetInt(LevelSkippingConfigModule::keyMinFailures(), 3);
    // The threshold counts as reached at exactly 3 failures.
    EXPECT_TRUE(skipping->IsLevelSkippable(3));
    EXPECT_FALSE(skipping->IsLevelSkippable(2));
    EXPECT_EQ(skipping->GetFailuresCountToSeeRewardedAd(), 3);

    auto multiplayer = Standalone<MultiplayerModule>();
    EXPECT_FALSE(multiplayer->MultiplayerEnabled());
    multiplayer->settings().SetInt(MultiplayerModule::keyShowMultiplayer(), 2);
    // The capture must exist before OnModelDownloaded runs, or the line it logs would be missed.
    testsupport::LogCapture log;
    multiplayer->OnModelDownloaded();
    EXPECT_TRUE(multiplayer->MultiplayerEnabled());
    EXPECT_EQ(log.Find(eng::LogLevel::Info, "SHOW MULTI"), "SHOW MULTI: 2");

    auto buttons = Standalone<AdditionalTitleButtonsModule>();
    buttons->settings().SetBool(AdditionalTitleButtonsModule::keyEnabled(9), true);
    buttons->settings().SetString(AdditionalTitleButtonsModule::keyLink(9), "https://example.org/9");
    EXPECT_TRUE(buttons->IsButtonEnabled(9));
    EXPECT_EQ(buttons->GetButtonLink(9), "https://example.org/9");
    // An index with nothing set reads as disabled, and a link not set reads as an empty string.
    EXPECT_FALSE(buttons->IsButtonEnabled(10));
    EXPECT_EQ(buttons->GetButtonLink(0), "");
}

TEST_F(PromptsTest, OtherGamesLinkRotatesAmongItsAddresses) {
    Start();
    auto* sog = Get<ModelManager>()->sog;
    EXPECT_EQ(sog->GetSOGURL(), "") << "no address: nothing to open";
    Model().SetString(SeeOtherGamesModule::keyAndroidSOGURL(), "https://a.example/\nhttps://b.example/");
    // A fixed seed makes the draws below the same on every run.
    eng::Random::InitState(3);
    const int first = CountTrue(4000, [&] { return sog->GetSOGURL() == "https://a.example/"; });
    // An even choice between two addresses gives 2000 of 4000 with a standard deviation of about
    // 32, so a margin of 200 allows for chance but catches a rotation that favours one address.
    EXPECT_NEAR(first, 2000, 200);
    // Runs of spaces, tabs and newlines count as one separator, and those at the ends yield no
    // empty entries.
    EXPECT_EQ(SeeOtherGamesModule::ParseMultiURL("  a\t\tb \n c  "),
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PromptsTest, PrivacyPolicyAddressEscapesItsQuery) {
    ::setenv("REPAIRSHOP_GAME_NAME", "修车铺 &co=1", 1);
    // The name is taken from the environment during Start, which is why the variable can be
    // removed before the address is built.
    Start();
    ::unsetenv("REPAIRSHOP_GAME_NAME");
    eng::Runtime::ConstructionScope scope(*runtime);
    auto* button = eng::GameObject::Create("privacyButton")->AddComponent<PrivacyPolicyButton>();
    button->defaultUrl = "https://policy.example/";
    // Each Chinese character becomes three UTF-8 bytes, 修 being E4 BF AE. The space, & and =
    // inside the name become %20, %26 and %3D; a bare & would begin a new query parameter. Only
    // gamename carries the overridden name.
    const std::string expectedQuery =
        "?gamename=%E4%BF%AE%E8%BD%A6%E9%93%BA%20%26co%3D1&gametitle=%E4%BF%AE%E8%BD%A6%E9%93%BA&platform="
        "android";
    EXPECT_EQ(button->ConstructURL(), "https://policy.example/" + expectedQuery);
    // A stored address takes the place of defaultUrl, and the same query is added to either.
    prefs.SetString(PrivacyPolicyButton::PRIVACY_POLICY_URL_KEY, "https://stored.example/p");
    EXPECT_EQ(button->ConstructURL(), "https://stored.example/p" + expectedQuery);
}

}  // namespace
}  // namespace ads_test
