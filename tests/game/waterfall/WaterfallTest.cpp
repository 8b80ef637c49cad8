// The waterfall: order strings, the registries, weighted draws, the old priority order with its
// defaults, switching a network off, and the walk down a list to its "failed" end.
#include <functional>

#include "game/waterfall/AdWaterfallOrdersModule.h"
#include "game/waterfall/AdWaterfallShowAdProcess.h"
#include "game/waterfall/AdWaterfallSteps.h"
#include "game/waterfall/AdWaterfallStepsListForType.h"
#include "tests/game/ads/AdsWorld.h"
#include "tests/support/LogCapture.h"

namespace ads_test {
namespace {

using namespace Common::Managers;
using namespace Common::Waterfall;

// A network that fails or serves as told, and remembers its calls.
class ScriptedStep final : public IAdWaterfallStep {
public:
    // The outcome is read again on each call; with true the step reports failure before its show
    // call returns, with false it stays silent and the test decides when to report.
    explicit ScriptedStep(bool fails) : fails(fails) {}
    void ShowInterstitialAd(const std::string& tag, OnShowAdFailed onFailed) override {
        Serve(tag, onFailed);
    }
    void ShowRewardedAd(const std::string& tag, OnShowRewardedAdCompleted done,
                        OnShowAdFailed onFailed) override {
        Serve(tag, onFailed);
        // Completion also comes synchronously, inside the show call. A requester may pass no
        // completion callback, so an empty one is skipped.
        if (!fails && done) done(true);
    }
    void ShowBanner(const std::string& tag, OnShowAdFailed onFailed) override { Serve(tag, onFailed); }
    void HideBanner() override {}
    std::string Description() const override { return "scripted"; }

    bool fails;
    int calls = 0;
    std::string lastTag;
    // Kept so that a test can deliver a failure after the show call has returned, or deliver the
    // same one twice.
    OnShowAdFailed lastFailure;

private:
    // Everything is recorded before the failure is reported, because onFailed can run the next
    // step of the walk before it returns. With failing steps the calls therefore nest inside one
    // another.
    void Serve(const std::string& tag, const OnShowAdFailed& onFailed) {
        ++calls;
        lastTag = tag;
        lastFailure = onFailed;
        if (fails) onFailed();
    }
};

// The adapter may stay null where a test only looks at ids, orders and types; a step that a walk
// will show needs a real one.
StepInfoPtr Step(std::string id, int order, std::shared_ptr<IAdWaterfallStep> instance = nullptr,
                 AdWaterfallType type = AdWaterfallType::INTERSTITIAL) {
    return std::make_shared<AdWaterfallStepInfo>(
        AdWaterfallStepInfo{std::move(id), type, order, std::move(instance)});
}

// Renders each step as "id@order", for example "admob@1", so one comparison checks both the
// sequence of the list and the order numbers stored in it.
std::vector<std::string> Ids(const StepInfoList& steps) {
    std::vector<std::string> ids;
    for (const auto& s : steps) ids.push_back(s->stepId + "@" + std::to_string(s->order));
    return ids;
}

class WaterfallTest : public AdsWorld {
protected:
    // Searches the model manager's modules by dynamic type and gives null if none matches. The
    // tests call Start() before using it.
    AdWaterfallOrdersModule* orders() {
        for (auto& module : Get<ModelManager>()->modules())
            if (auto* found = dynamic_cast<AdWaterfallOrdersModule*>(module.get())) return found;
        return nullptr;
    }
};

TEST_F(WaterfallTest, OrderStringsParseWhateverSeparatesTheNames) {
    Start();
    for (const char* text : {"heyzap, tapjoy_without_floor", "heyzap,tapjoy_without_floor",
                             " \t heyzap \n\n, ,\ttapjoy_without_floor,\n"}) {
        auto steps = orders()->ConstructStepInfosFromOrderString(AdWaterfallType::REWARDED, text);
        // Underscores in the order string become hyphens in the step id. The empty pieces between
        // separators in the third text use up no order number, so the second name still gets 1.
        EXPECT_EQ(Ids(steps), (std::vector<std::string>{"heyzap@0", "tapjoy-without-floor@1"})) << text;
        for (const auto& s : steps) EXPECT_EQ(s->type, AdWaterfallType::REWARDED);
    }
    auto twice = orders()->ConstructStepInfosFromOrderString(AdWaterfallType::BANNER, "admob admob");
    // A repeated name is kept as a second step with its own position, not merged into the first.
    EXPECT_EQ(Ids(twice), (std::vector<std::string>{"admob@0", "admob@1"}));
    EXPECT_NE(twice[0]->instance, twice[1]->instance) << "every step gets its own adapter";
}

TEST_F(WaterfallTest, UnknownPiecesAreSkippedAndNamedInAWarning) {
    Start();
    testsupport::LogCapture log;
    // Names must match exactly: the capital in "Heyzap" and the hyphens in "tapjoy-without-floor"
    // both make them unknown, although the latter is the id that the underscore spelling produces.
    auto steps = orders()->ConstructStepInfosFromOrderString(AdWaterfallType::INTERSTITIAL,
                                                             "Heyzap, tapjoy-without-floor, admob, unity");
    // Orders count only the recognised steps, so admob gets 0 although it stands third in the
    // string.
    EXPECT_EQ(Ids(steps), (std::vector<std::string>{"admob@0"}));
    EXPECT_NE(log.Find(eng::LogLevel::Info, "Enabled new waterfall type: INTERSTITIAL steps: admob, "), "");
    EXPECT_EQ(
        log.Find(eng::LogLevel::Warning, "Couldn't find some steps"),
        "Couldn't find some steps (defined serverside), waterfall type: INTERSTITIAL steps: Heyzap, "
        "tapjoy-without-floor, unity, . This could mean GD thinks he can use Ad Network that is not included "
        "in the build!");
}

TEST_F(WaterfallTest, RegistryKeepsOrderAndEqualOrdersInRegistrationOrder) {
    AdWaterfallSteps registry;
    auto a = Step("a", 2), b = Step("b", 0), c = Step("c", 2), d = Step("d", 1);
    for (auto& s : {a, b, c, d}) registry.Register(s);
    // Sorted by order, not by registration: b (0), d (1), then a and c, which share order 2 and
    // keep the sequence in which they were registered.
    EXPECT_EQ(Ids(registry.GetAllSteps(AdWaterfallType::INTERSTITIAL)),
              (std::vector<std::string>{"b@0", "d@1", "a@2", "c@2"}));
    // GetStep takes a position in the sorted list. Four steps occupy 0 to 3, so 4 is just past the
    // end; both it and a negative position give null instead of failing.
    EXPECT_EQ(registry.GetStep(AdWaterfallType::INTERSTITIAL, 4), nullptr);
    EXPECT_EQ(registry.GetStep(AdWaterfallType::INTERSTITIAL, -1), nullptr);
    EXPECT_TRUE(registry.GetAllSteps(AdWaterfallType::BANNER).empty());

    registry.UnRegister(a);
    auto shared = std::make_shared<ScriptedStep>(false);
    registry.Register(Step("x", 5, shared));
    registry.Register(Step("y", 5, shared, AdWaterfallType::BANNER));
    // Unregistering by adapter removes the steps that hold it under both types, here x and y,
    // whereas unregistering by step info above took out a alone.
    registry.UnRegister(shared.get());
    EXPECT_EQ(Ids(registry.GetAllSteps(AdWaterfallType::INTERSTITIAL)),
              (std::vector<std::string>{"b@0", "d@1", "c@2"}));
    EXPECT_TRUE(registry.GetAllSteps(AdWaterfallType::BANNER).empty());
    registry.Clear();
    EXPECT_EQ(registry.GetStep(AdWaterfallType::INTERSTITIAL, 0), nullptr);
}

TEST_F(WaterfallTest, WeightedListsAreDrawnInProportionAndShareOneEntryPerStepId) {
    Start();
    // A fixed seed makes the draws below repeatable, so the tolerance cannot fail by chance from
    // one run to the next.
    eng::Random::InitState(7);
    AdWaterfallStepsListForType lists(AdWaterfallType::REWARDED);
    EXPECT_EQ(lists.GetRandomStepList(), nullptr);
    auto light = std::make_shared<AdWaterfallStepList>(AdWaterfallStepList{{Step("heyzap", 0)}, 1.0f});
    auto heavy = std::make_shared<AdWaterfallStepList>(
        AdWaterfallStepList{{Step("heyzap", 0), Step("admob", 1)}, 3.0f});
    lists.Register(light);
    lists.Register(heavy);
    // Both lists contain heyzap, yet the union holds it once.
    EXPECT_EQ(Ids(lists.GetAllSteps()), (std::vector<std::string>{"heyzap@0", "admob@1"}));
    // Comparing addresses tells which list was drawn, so the draw has to return the registered
    // list's own steps and not a copy. With weights 1 and 3 the heavy list should get 3/4 of 8000
    // draws, which is 6000.
    const int heavyDraws = CountTrue(8000, [&] { return lists.GetRandomStepList() == &heavy->steps; });
    EXPECT_NEAR(heavyDraws, 6000, 250);

    // A weight of zero keeps a list registered, and its steps in the union, but it is never drawn.
    auto never = std::make_shared<AdWaterfallStepList>(AdWaterfallStepList{{Step("tapjoy", 0)}, 0.0f});
    lists.Register(never);
    EXPECT_EQ(CountTrue(2000, [&] { return lists.GetRandomStepList() == &never->steps; }), 0);
    lists.UnRegister(heavy);
    // Only weights 1 and 0 remain, so the light list has to take every draw.
    EXPECT_EQ(CountTrue(200, [&] { return lists.GetRandomStepList() == &light->steps; }), 200);
    EXPECT_EQ(lists.GetAllSteps().size(), 3u) << "unregistering leaves the union as it was";
}

TEST_F(WaterfallTest, OldWaterfallWithTheDefaultsPutsTapjoyFirstThenHeyzapThenAdMob) {
    Start();
    Frames(30);  // the model is ready after 0.14 s
    ASSERT_TRUE(Get<ModelManager>()->modelDownloaded());
    // The six Tapjoy steps share priority 0 and keep a fixed sequence among themselves; the order
    // numbers are the priorities, not positions in the list.
    const std::vector<std::string> expected = {"tapjoy-with-floor@0",
                                               "tapjoy-with-floor-1@0",
                                               "tapjoy-with-floor-2@0",
                                               "tapjoy-with-floor-3@0",
                                               "tapjoy-with-floor-4@0",
                                               "tapjoy-without-floor@0",
                                               "heyzap@1",
                                               "admob@2"};
    for (auto type : ALL_AD_WATERFALL_TYPES)
        EXPECT_EQ(Ids(orders()->oldWaterfallLists.at(type).steps), expected);
    EXPECT_TRUE(orders()->newWaterfallLists.empty());
}

TEST_F(WaterfallTest, NegativePrioritySwitchesTheNetworkOffForEveryType) {
    Start();
    // The values are set before the frames in which the model becomes ready, so the lists are
    // built with them. Any negative number switches off, hence -1 here and -5 below.
    Model().SetInt("waterfall.interstitial.heyzap", -1);
    Model().SetInt("waterfall.banner.tapjoy_floor_2", -5);
    Frames(30);
    // Heyzap was negative for interstitials only, but its whole manager is disabled, which takes
    // it out of the other types as well.
    EXPECT_FALSE(Get<HeyzapManagerV2>()->enabled());
    EXPECT_TRUE(Get<TapjoyManager>()->enabled()) << "a floor step has no manager of its own";
    for (auto type : ALL_AD_WATERFALL_TYPES) {
        for (const auto& step : orders()->oldWaterfallLists.at(type).steps) {
            EXPECT_NE(step->stepId, "heyzap") << "under " << TypeName(type);
        }
    }
    // Of the eight default steps the banner list loses heyzap and floor 2, leaving 6. Floor 2 was
    // switched off for banners alone, so the rewarded list loses only heyzap and keeps 7.
    EXPECT_EQ(orders()->oldWaterfallLists.at(AdWaterfallType::BANNER).steps.size(), 6u)
        << "no heyzap, no floor 2";
    EXPECT_EQ(orders()->oldWaterfallLists.at(AdWaterfallType::REWARDED).steps.size(), 7u) << "no heyzap";
}

TEST_F(WaterfallTest, NewWaterfallBuildsOneWeightedListPerFilledConfiguration) {
    Start();
    Model().SetBool("waterfall.uses.new", true);
    Model().SetString("waterfall.banner.config3.order", "admob");
    Model().SetFloat("waterfall.banner.config3.weight", 2.5f);
    Frames(30);
    auto& lists = orders()->newWaterfallLists;
    // Nothing was set for interstitials, so this single list comes from the default configuration.
    ASSERT_EQ(lists[AdWaterfallType::INTERSTITIAL].size(), 1u);
    EXPECT_EQ(Ids(lists[AdWaterfallType::INTERSTITIAL][0]->steps),
              (std::vector<std::string>{"heyzap@0", "tapjoy-without-floor@1"}));
    // The default list comes first and config3 follows at index 1: configurations without an order
    // add no empty entry in between.
    ASSERT_EQ(lists[AdWaterfallType::BANNER].size(), 2u);
    EXPECT_EQ(Ids(lists[AdWaterfallType::BANNER][1]->steps), (std::vector<std::string>{"admob@0"}));
    EXPECT_EQ(lists[AdWaterfallType::BANNER][1]->weight, 2.5f);
}

TEST_F(WaterfallTest, WalkTriesEachFailingStepAndEndsInFailedWithoutCallingTheRequester) {
    Start();
    auto first = std::make_shared<ScriptedStep>(true), second = std::make_shared<ScriptedStep>(true);
    StepInfoList steps = {Step("heyzap", 0, first), Step("admob", 1, second)};
    int completions = 0;
    auto walk = AdWaterfallShowAdProcess::Create(AdWaterfallType::REWARDED, "Rewarded", steps,
                                                 [&](bool) { ++completions; });
    // Both steps fail synchronously, so the whole walk has finished when this call returns.
    walk->Process();
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(first->lastTag, "Rewarded");
    // "failed" is not a step of the list but the end the walk records once no steps are left. The
    // completion callback stays uncalled, so a requester cannot learn of the failure through it.
    EXPECT_EQ(walk->lastStepID, "failed");
    EXPECT_EQ(completions, 0);
    const std::string stats = Stats();
    for (const char* part : {"\"stepid\" : \"heyzap\"", "\"stepid\" : \"admob\"", "\"stepid\" : \"failed\""})
        EXPECT_NE(stats.find(part), std::string::npos) << part << " in " << stats;

    StepInfoList none;
    // The completion callback can be left out, and an empty list goes straight to the failed end.
    auto empty = AdWaterfallShowAdProcess::Create(AdWaterfallType::BANNER, "tag", none);
    empty->Process();
    EXPECT_EQ(empty->lastStepID, "failed");
    EXPECT_NE(Stats().find("\"stepnumber\" : 0"), std::string::npos);
}

TEST_F(WaterfallTest, LateOrRepeatedFailureReportsAdvanceTheWalkOnce) {
    Start();
    auto slow = std::make_shared<ScriptedStep>(false), next = std::make_shared<ScriptedStep>(false);
    StepInfoList steps = {Step("a", 0, slow), Step("b", 1, next)};
    auto walk = AdWaterfallShowAdProcess::Create(AdWaterfallType::INTERSTITIAL, "tag", steps);
    walk->Process();
    EXPECT_EQ(walk->lastStepID, "a");
    slow->lastFailure();
    // The second report from the same step must be ignored. If it counted, the walk would move
    // past b although b has not failed.
    slow->lastFailure();
    EXPECT_EQ(next->calls, 1);
    EXPECT_EQ(walk->lastStepID, "b");
    // The index already points one past b (index 1), to the step that would be tried next.
    EXPECT_EQ(walk->nextStepIndex(), 2);

    // A report that arrives after the requester let the walk go does nothing.
    auto late = next->lastFailure;
    walk.reset();
    // No expectation follows: the point is that the stored callback can still be called after the
    // requester has dropped its pointer to the walk.
    late();
}

TEST_F(WaterfallTest, AdaptersFallThroughNetworksThatHaveNoAd) {
    Start();
    Frames(30);
    // Tapjoy's desktop kit has content once connected; AdMob and Heyzap ship without a kit.
    StepInfoList steps =
        orders()->ConstructStepInfosFromOrderString(AdWaterfallType::INTERSTITIAL, "admob tapjoy_with_floor");
    ASSERT_TRUE(Get<TapjoyManager>()->connected);
    Frames(2);
    auto walk = AdWaterfallShowAdProcess::Create(AdWaterfallType::INTERSTITIAL, "Common", steps);
    walk->Process();
    // AdMob comes first in the string but has no ad, so the walk falls through to Tapjoy within
    // Process().
    EXPECT_EQ(walk->lastStepID, "tapjoy-with-floor");
    EXPECT_EQ(tapjoy.shownCount(), 1);

    // Heyzap's kit reports failure through its listener; the walk then moves on.
    StepInfoList heyzapFirst =
        orders()->ConstructStepInfosFromOrderString(AdWaterfallType::REWARDED, "heyzap tapjoy_without_floor");
    bool rewarded = false;
    Frames(2);
    auto rewardWalk = AdWaterfallShowAdProcess::Create(AdWaterfallType::REWARDED, "Rewarded", heyzapFirst,
                                                       [&](bool watched) { rewarded = watched; });
    rewardWalk->Process();
    // Unlike AdMob above, Heyzap has not reported a failure yet, so the walk waits on it. The test
    // must hold on to rewardWalk meanwhile, since a report to a released walk does nothing.
    EXPECT_EQ(rewardWalk->lastStepID, "heyzap");
    Get<HeyzapManagerV2>()->HZIncentivizedAdListener("failed", "Rewarded");
    EXPECT_EQ(rewardWalk->lastStepID, "tapjoy-without-floor");
    // The requester's callback is carried along to whichever step finally serves, here the second
    // one.
    EXPECT_TRUE(rewarded) << "a shown Tapjoy rewarded placement counts as watched to the end";
}

}  // namespace
}  // namespace ads_test
