/*
 * Checks the way from stored preferences to the values game code reads: modules declare typed keys
 * with defaults in a ModelDescription, the manager turns them into one shared Settings object, and
 * the modules' getters read from it. Most tests build a ModelTestWorld, call Boot and then read
 * through the modules or the settings. Stored entries go into the prefs before Boot, and a
 * catalogue source must be in place before a description is filled. The last two tests cover the
 * connection manager, which moves addresses to https and refuses an empty game name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "game/model/CommonAdSettingsModule.h"
#include "game/model/KeyNotFoundException.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/model/modules/LeaderboardsModule.h"
#include "game/model/modules/PricingModule.h"
#include "game/model/modules/SimpleAdRequirementsModule.h"
#include "game/model/modules/TimeBasedAdRequirementsModule.h"
#include "game/model/modules/UpgradesModule.h"
#include "game/waterfall/AdWaterfallOrdersModule.h"
#include "tests/game/model/ModelTestWorld.h"

using namespace Common::Managers;
using Common::Model::ModelDescription;
using Common::Model::Settings;

namespace {
// Points at the running test's own vector, because the manager builds the recording modules itself
// and the test cannot hand them a log. It must be set before the modules are told that the model
// is ready, since they use it without a null check.
std::vector<std::string>* readyLog = nullptr;

// Makes two things observable: that its key reached the settings, and when and in which order the
// ready call came.
class RecordingModule : public ModelModule {
public:
    explicit RecordingModule(std::string name) : name(std::move(name)) {}
    void FillModelDescription(ModelDescription& d) override { d.AddDescription("recorded." + name, 1); }
    void OnModelDownloaded() override {
        // std::to_string prints a double with six decimals, so 0.15 s is logged as "0.150000".
        readyLog->push_back(name + "@" + std::to_string(eng::Time::realtimeSinceStartupAsDouble()));
    }
    std::string name;
};

// Swaps the game's module list for two recorders; the order of the push_backs is the order
// expected in the log, "a" before "b".
class RecordingModelManager : public AbstractModelManager {
protected:
    int modelVersion() const override { return 3; }
    std::vector<std::unique_ptr<ModelModule>> ConstructModelModules() override {
        std::vector<std::unique_ptr<ModelModule>> m;
        m.push_back(std::make_unique<RecordingModule>("a"));
        m.push_back(std::make_unique<RecordingModule>("b"));
        return m;
    }
};
}  // namespace

TEST(ModelManagerTest, EmptyStoreGivesEveryModuleItsDefaultsThroughOneSharedSettings) {
    ModelTestWorld world;
    ModelManager* model = world.Boot();

    // Fatal on a mismatch, because modules()[0] is indexed further down.
    ASSERT_EQ(model->modules().size(), 17u);
    std::vector<std::string> order;
    // Dereferencing the pointer makes typeid give the concrete module class rather than
    // ModelModule.
    for (auto& module : model->modules()) order.push_back(eng::ShortTypeName(typeid(*module)));
    EXPECT_EQ(order, (std::vector<std::string>{
                         "RetentionNotificationsTextsModule", "AdsFreeModule", "IOSAppURLModule",
                         "TimeBasedRateUsReminderModule", "TimeBasedAdRequirementsModule",
                         "SimpleAdRequirementsModule", "GlobalBannerModule", "TapjoyPlacementsModule",
                         "AdWaterfallOrdersModule", "SeeOtherGamesModule", "FBFanpageModule", "PricingModule",
                         "UpgradesModule", "JobsBalanceModule", "LeaderboardsModule", "SupportLinksModule",
                         "CommonAdSettingsModule"}));
    // Addresses are compared, not contents: a value set later through the manager's settings is
    // then seen by every module.
    for (auto& module : model->modules()) EXPECT_EQ(&module->settings(), model->settings().get());
    EXPECT_EQ(&model->modules()[0]->context(), model->modulesContext().get());
    EXPECT_FALSE(model->modulesContext()->isAdsFree);

    EXPECT_EQ(model->pricing->InitialMoney(), 500);
    EXPECT_EQ(model->pricing->CoinsForAd(), 600);
    EXPECT_FLOAT_EQ(model->pricing->GetPartPriceMultiplier(), 1.0f);
    EXPECT_EQ(model->jobsBalance->DeliveryTime(), 25);
    EXPECT_EQ(model->jobsBalance->TestDriveDistance(), 1000);
    // The world's default catalogue {3, 4} has four tools, so 4 is the highest tool id with a
    // price.
    EXPECT_EQ(model->upgrades->ToolPrice(4), 400);
    EXPECT_FALSE(model->leaderboards->LeaderboardsEnabled());
    EXPECT_TRUE(model->commonAdSettings->CanAdMobShowSmartBanners());
    EXPECT_EQ(model->commonAdSettings->GetCrosspromoHeadersCountLimit(), 10);
}

TEST(ModelManagerTest, LaterModulesDeclareTheirKeysWithDefaults) {
    ModelTestWorld world;
    const Settings& s = *world.Boot()->settings();
    constexpr int NEVER = std::numeric_limits<int>::max();
    const std::vector<std::pair<std::string, int>> ints = {
        {"ad.title.firsttime", NEVER},    {"ad.garage.nexttimedelayaddition", NEVER},
        {"ad.garage.minsessions", 0},     {"global.banner.minsessions", 0},
        {"rateusreminder.firsttime", 40}, {"waterfall.banner.heyzap", 1},
        {"waterfall.rewarded.admob", 2},  {"waterfall.interstitial.tapjoy_floor_3", 0},
        {"adsfree.adstowatch", 0}};
    for (auto& [key, value] : ints) EXPECT_EQ(s.GetInt(key), value) << key;
    EXPECT_EQ(s.GetString("waterfall.rewarded.config1.order"), "heyzap, tapjoy_without_floor");
    // GetString throws for a key that was never declared, so an empty result here shows that the
    // key exists with an empty default. The numbered configs end at 25; 26 is checked as absent
    // below.
    EXPECT_EQ(s.GetString("waterfall.banner.config25.order"), "");
    EXPECT_FLOAT_EQ(s.GetFloat("waterfall.banner.config25.weight"), 1.0f);
    EXPECT_FLOAT_EQ(s.GetFloat("global.banner.probability"), 1.0f);
    EXPECT_TRUE(s.GetBool("ads.interstitial.instead.rewarded"));
    EXPECT_EQ(s.GetString("localnotification.retention.30day"), "");
    EXPECT_FALSE(s.HasKey("waterfall.banner.config26.order"));
}

TEST(ModelManagerTest, AStoredModelReplacesTheDefaultsKeyByKey) {
    ModelTestWorld world;
    // The 1 at the end is the identifier of the model description. This marker makes the manager
    // read the store instead of the declared defaults.
    world.prefs.SetInt("has.saved.model.for.1", 1);
    // A stored entry is named by its type's prefix followed by the declared key, here
    // "int.prefix." and "coins.start". Booleans are stored as the integers 0 and 1.
    world.prefs.SetInt("int.prefix.coins.start", 900);
    world.prefs.SetInt("int.prefix.leaderboards.enabled", 1);
    world.prefs.SetInt("bool.prefix.common.ad.settings.admob.smart.banner.size", 0);
    ModelManager* model = world.Boot();
    EXPECT_EQ(model->pricing->InitialMoney(), 900);
    EXPECT_TRUE(model->leaderboards->LeaderboardsEnabled());
    EXPECT_FALSE(model->commonAdSettings->CanAdMobShowSmartBanners());
    // Declared keys without a stored entry read as the store's defaults, not as the declared ones.
    EXPECT_EQ(model->jobsBalance->DeliveryTime(), 0);
    EXPECT_FLOAT_EQ(model->upgrades->ToolDifficulty(0), 0.0f);
}

// With the time scale at 0 only real time advances, so the ready call must be driven by real time.
// Eight frames of 1/60 s make 0.133 s and are too few; the ninth reaches 0.15 s and both modules
// are called in that same frame.
TEST(ModelManagerTest, ModulesHearOnceInOrderAfterRealTimeEvenWhenGameTimeStands) {
    std::vector<std::string> log;
    readyLog = &log;
    {
        ModelTestWorld world;
        eng::Time::SetTimeScale(0);
        RecordingModelManager* model = world.Boot<RecordingModelManager>();
        // The settings are readable straight after Boot, before any frame has run; only the ready
        // call is delayed.
        EXPECT_EQ(model->settings()->GetInt("recorded.b"), 1);
        world.Frames(8);  // 0.133 s
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(model->modelDownloaded());
        world.Frames(1);  // 0.15 s
        EXPECT_EQ(log, (std::vector<std::string>{"a@0.150000", "b@0.150000"}));
        EXPECT_TRUE(model->modelDownloaded());
        // Another second of frames must not bring a second call.
        world.Frames(60);
        EXPECT_EQ(log.size(), 2u);
    }
    // Cleared only after the inner scope has destroyed the world, so the modules never outlive the
    // log they write to.
    readyLog = nullptr;
}

// Garage ids start at 0 and tool prices at 1. With three garages and two tools, garage 2 and tool
// 2 are the last ones priced, and asking for id 3 of either throws because no such key was
// declared.
TEST(ModelManagerTest, GarageAndToolKeysFollowTheCatalogue) {
    ModelTestWorld world({3, 2});
    ModelManager* model = world.Boot();
    EXPECT_EQ(model->pricing->GaragePrice(0), 0);
    EXPECT_EQ(model->pricing->GaragePrice(2), 2000);
    EXPECT_THROW(model->pricing->GaragePrice(3), Common::Model::KeyNotFoundException);
    EXPECT_THROW(model->upgrades->ToolPrice(3), Common::Model::KeyNotFoundException);

    struct Case {
        int tools;
        // For ids from 1 up the expected value is id / (tools - 1): with four tools, id 4 gives
        // 4/3, and with a single tool, 1 / 0 gives infinity in float arithmetic. Id 0 has the
        // fixed value 0.14.
        std::vector<float> caps;  // ids 0 .. n
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {1, {0.14f, inf}},
        {2, {0.14f, 1.0f, 2.0f}},
        {4, {0.14f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 4.0f / 3.0f}},
    };
    for (const auto& c : cases) {
        // The tool count is read while the description is being filled, so the new source has to
        // be set before FillModelDescription.
        SetBalanceCatalogueSource([&] { return BalanceCatalogue{0, c.tools}; });
        ModelDescription d(1);
        UpgradesModule upgrades;
        upgrades.FillModelDescription(d);
        // Does by hand what the manager does for an empty store: the declared defaults become the
        // settings the getters read.
        upgrades.AssignSettings(std::make_shared<Settings>(d.GetDefaultSettings()));
        // Compared exactly, so the module has to reach the same float as the division written in
        // the table.
        for (int id = 0; id <= c.tools; ++id) EXPECT_EQ(upgrades.ToolDifficulty(id), c.caps[id]) << c.tools;
        EXPECT_EQ(upgrades.ToolDeliveryTime(c.tools), 30 * c.tools);
        EXPECT_EQ(upgrades.ToolGetItNowPrice(c.tools), 50 * c.tools);
        // The difficulty key of id 0 comes last, after every tool's four keys.
        EXPECT_EQ(std::prev(d.GetKeysAndTypes().end())->first, "upgrades.difficulty.0");
    }
}

TEST(ModelManagerTest, WithoutACatalogueTheModelCannotBeDeclared) {
    ModelTestWorld world;
    // Has to follow the world's construction, which installs a source of its own.
    SetBalanceCatalogueSource({});
    ModelDescription d(1);
    PricingModule pricing;
    EXPECT_THROW(pricing.FillModelDescription(d), std::runtime_error);
}

TEST(ModelManagerTest, JobsToChooseGrowsWithFinishedJobsAndLeaderboardsNeedExactlyOne) {
    ModelTestWorld world;
    ModelManager* model = world.Boot();
    // Changes the live settings after Boot. A count of 9 makes the step visible: after 0, 1 and 2
    // finished jobs the player is offered 1, 2 and 3, and from the third job on the full 9.
    model->settings()->SetInt("jobs.choose.count", 9);
    const int offered[] = {1, 2, 3, 9, 9};
    for (int done = 0; done < 5; ++done)
        EXPECT_EQ(model->jobsBalance->JobsToChooseCount(done), offered[done]) << done;
    // Only a stored 1 enables the leaderboards; other non-zero values such as 2 and -1 count as
    // off.
    for (auto [stored, enabled] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        model->settings()->SetInt("leaderboards.enabled", stored);
        EXPECT_EQ(model->leaderboards->LeaderboardsEnabled(), enabled) << stored;
    }
}

TEST(ConnectionInfoManagerTest, HttpToHttps) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://stats.example.invalid/", "https://stats.example.invalid/"},
        {"https://stats.example.invalid/", "https://stats.example.invalid/"},
        {"https://a.invalid/?next=http://b.invalid/", "https://a.invalid/?next=http://b.invalid/"},
        {"http://a.invalid/http", "https://a.invalid/https"},
        {"ftp://a.invalid/", "ftp://a.invalid/"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ConnectionInfoManager::HttpToHttps(in), out) << in;
}

TEST(ConnectionInfoManagerTest, AddressesFollowTheBuildKindAndMustBeSet) {
    for (bool development : {false, true}) {
        ModelTestWorld world({3, 4}, development);
        world.Boot();
        auto* info = Manager::Get<ConnectionInfoManager>();
        // Assigned after Boot, so homeURL has to read the current fields on each call; it also
        // upgrades the plain http given here.
        info->prodHomeURL = "http://prod.invalid/";
        info->devHomeURL = "http://dev.invalid/";
        EXPECT_EQ(info->homeURL(), development ? "https://dev.invalid/" : "https://prod.invalid/");
        EXPECT_EQ(info->crosspromoUrl(), development ? "https://crosspromo-dev.repairshop.invalid/"
                                                     : "https://crosspromo.repairshop.invalid/");
        // Init is called again by hand, and the message is caught rather than just the type
        // because its exact text is part of the check.
        info->gameName.clear();
        try {
            info->Init();
            ADD_FAILURE() << "an empty game name was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "gameName and URLs in ConnectionInfoManager cannot be empty!");
        }
    }
}
