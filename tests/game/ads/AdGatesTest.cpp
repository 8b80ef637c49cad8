// The ad gates: by session and chance, by play-time slots, by level, the banner gate, the ad-free
// state, and the screens' ad contexts.
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsContext.h"
#include "game/ads/LevelBasedAdRequirementsModule.h"
#include "game/model/modules/AdsFreeModule.h"
#include "game/model/modules/GlobalBannerModule.h"
#include "game/model/modules/SimpleAdRequirementsModule.h"
#include "game/model/modules/TimeBasedAdRequirementsModule.h"
#include "game/ui/widgets/MoveIfBannerEnabled.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

using namespace Common::Managers;

class AdGatesTest : public AdsWorld {
protected:
    ModelManager* model() { return Get<ModelManager>(); }
};

TEST_F(AdGatesTest, SimpleGateNeedsMoreSessionsThanTheMinimumAndTheChance) {
    struct Case {
        int session;
        int minSessions;
        float probability;
        const char* context;
        bool expected;
    };
    // The last two rows pass on session and chance (5 is above 0 and the chance is 1), so the
    // context is what refuses them.
    const Case cases[] = {
        {1, 1, 1.0f, "title", false},      // first session with one to wait
        {2, 1, 1.0f, "title", true},       // second session, certain
        {5, 0, 0.0f, "garage", false},     // default chance 0 (true only when the draw is exactly 0)
        {5, 0, 1.0f, "undefined", false},  // a screen with no ad context
        {5, 0, 1.0f, "shop", false},       // a context the module was not made with
    };
    for (const auto& c : cases) {
        Start(c.session);
        ASSERT_EQ(Common::PlayerSession::GetSessionNo(), c.session);
        Model().SetInt(SimpleAdRequirementsModule::keyMinSessions(c.context), c.minSessions);
        Model().SetFloat(SimpleAdRequirementsModule::keyProbability(c.context), c.probability);
        EXPECT_EQ(model()->simpleAdRequirements->HasToShowAdForContext(c.context), c.expected)
            << c.context << " session " << c.session;
    }
}

TEST_F(AdGatesTest, SimpleGateDrawsAFreshChanceOnEveryQuestionAndIgnoresAdFree) {
    Start(3);
    Model().SetFloat("ad.title.probability", 0.5f);
    // Set before the draws: about half of them still say yes, so the flag plays no part in this
    // gate.
    model()->modulesContext()->isAdsFree = true;
    const int yes =
        CountTrue(4000, [&] { return model()->simpleAdRequirements->HasToShowAdForContext("title"); });
    // With 4000 even draws the mean is 2000 and the standard deviation about 32, so 200 leaves
    // more than six deviations of room. An answer kept from the first draw would give 0 or 4000.
    EXPECT_NEAR(yes, 2000, 200);
}

TEST_F(AdGatesTest, TimeGateGrantsOneAdPerSlotAndCountsSkippedSlotsAsUsed) {
    Start();
    auto* gate = model()->timeBasedAdRequirements;
    Model().SetInt("ad.garage.firsttime", 300);
    Model().SetInt("ad.garage.nexttimedelayaddition", 60);
    // The hub asks on every pass: only the first question after a slot gets a yes.
    EXPECT_FALSE(gate->HasToShowAdForContext("garage", 300));
    // The first slot is at 300, so 50 s are left at 250. Asking for the time left uses nothing up,
    // as the ad at 301 is still granted below.
    EXPECT_EQ(gate->TimeRemainingForContext("garage", 250), 50);
    std::vector<int> granted;
    for (int t = 290; t <= 700; ++t)
        if (gate->HasToShowAdForContext("garage", t)) granted.push_back(t);
    // The gap grows by 60 s with each ad: slots at 300, 360 (+60), 480 (+120), 660 (+180), then
    // 900 (+240) and 1200 (+300). The yes comes one second later because the time must be above
    // the slot.
    EXPECT_EQ(granted, (std::vector<int>{301, 361, 481, 661}));
    // A yes itself uses the slot up and raises this stored count, so a caller should ask only when
    // it is ready to show the ad.
    EXPECT_EQ(prefs.GetInt("garageAdsShown"), 4);

    // A long break: at 1000 s one ad for the slots at 900 (and 660 already used), the next at 1200.
    EXPECT_TRUE(gate->HasToShowAdForContext("garage", 1000));
    EXPECT_FALSE(gate->HasToShowAdForContext("garage", 1001));
    EXPECT_EQ(gate->TimeRemainingForContext("garage", 1000), 200);
    EXPECT_FALSE(gate->HasToShowAdForContext("garage", 1200));
    EXPECT_TRUE(gate->HasToShowAdForContext("garage", 1201));
    EXPECT_FALSE(gate->HasToShowAdForContext("title", 5000))
        << "the title keeps its own never-opening defaults";
}

TEST_F(AdGatesTest, TimeGateStaysShutWithFirstTimeZeroTheDefaultsOrAdFree) {
    Start();
    auto* gate = model()->timeBasedAdRequirements;
    EXPECT_FALSE(gate->HasToShowAdForContext("garage", 2'000'000'000)) << "defaults: never";
    Model().SetInt("ad.garage.firsttime", 0);
    EXPECT_FALSE(gate->HasToShowAdForContext("garage", 100000));
    // A first time of 0 shuts the gate although no time remains, so a remainder of 0 does not by
    // itself mean that an ad is due.
    EXPECT_EQ(gate->TimeRemainingForContext("garage", 100000), 0);
    Model().SetInt("ad.garage.firsttime", 10);
    model()->modulesContext()->isAdsFree = true;
    EXPECT_FALSE(gate->HasToShowAdForContext("garage", 100000));
    EXPECT_FALSE(prefs.HasKey("garageAdsShown"));
}

TEST_F(AdGatesTest, LevelGateQualifiesLevelsOnTheDivider) {
    Start(4);
    auto contexts = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"levels"});
    LevelBasedAdRequirementsModule gate(contexts);
    Common::Model::ModelDescription description("1");
    // The module writes its defaults into the description, a copy of them becomes its settings,
    // and then it gets the context that holds the ad-free flag. The questions below need both.
    gate.FillModelDescription(description);
    auto settings = std::make_shared<Common::Model::Settings>(description.GetDefaultSettings().ShallowCopy());
    gate.AssignSettings(settings);
    gate.AssignIAPContext(std::make_shared<ModelModuleContext>());
    settings->SetFloat("ad.levels.probability", 1.0f);

    auto qualifying = [&](int divider) {
        settings->SetInt("ad.levels.levelsdivider", divider);
        std::vector<int> levels;
        for (int level = 1; level <= 9; ++level)
            if (gate.HasToShowAdForContext("levels", 10, level)) levels.push_back(level);
        return levels;
    };
    EXPECT_EQ(qualifying(3), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(qualifying(1).size(), 9u);
    // A divider of 0 lets all nine levels through, as 1 does, instead of ending in a division by
    // zero. It also stays set for the checks below, so level 3 passes the divider there.
    EXPECT_EQ(qualifying(0).size(), 9u);

    settings->SetInt("ad.levels.minlevels", 11);
    EXPECT_FALSE(gate.HasToShowAdForContext("levels", 10, 3)) << "not enough levels finished";
    // Each limit goes back to 0 before the next is raised, so one condition at a time can refuse.
    settings->SetInt("ad.levels.minlevels", 0);
    settings->SetInt("ad.levels.minsessions", 4);
    EXPECT_FALSE(gate.HasToShowAdForContext("levels", 10, 3)) << "session 4 is not above 4";
    settings->SetInt("ad.levels.minsessions", 0);
    EXPECT_FALSE(gate.HasToShowAdForContext("garage", 10, 3));
    gate.context().isAdsFree = true;
    // Unlike the simple gate, this one refuses in the ad-free state.
    EXPECT_FALSE(gate.HasToShowAdForContext("levels", 10, 3));
}

TEST_F(AdGatesTest, BannerGateHonoursSessionsChanceAndAdFree) {
    Start(1);
    auto* banner = model()->globalBanner;
    EXPECT_TRUE(banner->HasToShowGlobalBanner()) << "defaults: from the first session, always";
    Model().SetInt(GlobalBannerModule::keyMinSessions(), 1);
    // The session must be above the minimum, and 1 is not above 1.
    EXPECT_FALSE(banner->HasToShowGlobalBanner());
    EXPECT_TRUE(GlobalBannerModule::RequirementsFulfilled(0, 1.0f));
    Model().SetInt(GlobalBannerModule::keyMinSessions(), 0);
    model()->modulesContext()->isAdsFree = true;
    EXPECT_FALSE(banner->HasToShowGlobalBanner());
    EXPECT_TRUE(GlobalBannerModule::RequirementsFulfilled(0, 1.0f)) << "the plain test ignores ad-free";
}

TEST_F(AdGatesTest, AdsFreeSettingsReadTheirDefaults) {
    Start();
    auto* adsFree = model()->adsFree;
    EXPECT_FALSE(adsFree->IsAdsFreeButtonEnabled());
    EXPECT_FALSE(adsFree->IsWatchAdsToRemoveAdsEnabled());
    EXPECT_TRUE(adsFree->IsInterstitialInsteadOfRewarded());
    // The offer is switched on by its count: three ads to watch enable it, while the default
    // leaves it off.
    Model().SetInt(AdsFreeModule::keyAdsToWatch(), 3);
    EXPECT_TRUE(adsFree->IsWatchAdsToRemoveAdsEnabled());
}

TEST_F(AdGatesTest, ContextIdsAreTheLowerCaseNames) {
    EXPECT_EQ(AdsContext::ContextTypeToStringId(AdsContext::ContextType::GARAGE), "garage");
    EXPECT_EQ(AdsContext::ContextTypeToStringId(AdsContext::ContextType::TITLE), "title");
    EXPECT_EQ(AdsContext::ContextTypeToStringId(AdsContext::ContextType::UNDEFINED), "undefined");
    // Having no state gives the same id as a screen without an ad context, which the simple gate
    // refuses even at a certain chance.
    EXPECT_EQ(AdsContext::StateToStringId(nullptr), "undefined");
}

TEST_F(AdGatesTest, ElementKeepsItsPlaceWhileNoBannerIsShown) {
    Start();
    eng::Runtime::ConstructionScope scope(*runtime);
    auto* element = eng::GameObject::Create<eng::RectTransform>("bottomBar");
    auto* rect = dynamic_cast<eng::RectTransform*>(element->transform());
    rect->SetAnchoredPosition({0, 42});
    element->AddComponent<MoveIfBannerEnabled>();
    Frames(60);
    EXPECT_EQ(rect->anchoredPosition().y, 42.0f);
}

TEST_F(AdGatesTest, SmartBannerHeightFollowsTheScreensDensity) {
    Start();
    struct Case {
        int height;
        float dpi;
        int expected;
    };
    // The height in density-independent units is pixels * 160 / dpi: up to 400 gives a banner of
    // 32, up to 720 one of 50, above that 90, and the result goes back to pixels. 1600 at 320 dpi
    // is 800 units, so 90 units or 180 pixels; 800 at 200 dpi is 640 units, so 50 units or 62.5
    // pixels.
    for (auto c : {Case{720, 160, 50}, Case{721, 160, 90}, Case{400, 160, 32}, Case{1600, 320, 180},
                   Case{800, 200, 62}}) {  // 62.5 goes to the even neighbour
        eng::Screen::SetResolution(1280, c.height);
        eng::Screen::SetDpi(c.dpi);
        EXPECT_EQ(MoveIfBannerEnabled::CalculateAdMobSmartBannerHeight(), c.expected)
            << c.height << " " << c.dpi;
    }
    // The density is set through a static call and is not tied to this test object, so it is put
    // back for the tests that follow.
    eng::Screen::SetDpi(eng::Screen::DEFAULT_DPI);
}

}  // namespace
}  // namespace ads_test
