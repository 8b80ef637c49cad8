// The garage hub, garage choice, job list, end of job and popups, driven through the real content's
// scenes, catalogue and layouts on a fresh store with the virtual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "game/audio/AudioSettingsManager.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/Tool.h"
#include "game/economy/UpgradesConfig.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/PricingModule.h"
#include "game/model/modules/SeeOtherGamesModule.h"
#include "game/model/modules/SupportLinksModule.h"
#include "game/platform/DesktopAdOverlay.h"
#include "game/platform/MainButtonPanel.h"
#include "game/platform/NativeMsgReceiver.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/endjob/FailureState.h"
#include "game/screens/endjob/ScoreState.h"
#include "game/screens/endjob/SuccessState.h"
#include "game/screens/endjob/TutorialSuccessState.h"
#include "game/screens/garage/ChooseGarageState.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/jobs/ChooseJobState.h"
#include "game/screens/jobs/JobDetailsState.h"
#include "game/screens/jobs/JobListItem.h"
#include "game/screens/kit/CommonUIManager.h"
#include "game/screens/kit/LoadLevelState.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/popups/RateUsState.h"
#include "game/screens/popups/SettingsPopupState.h"
#include "game/screens/popups/SupportState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/screens/workshop/ToolsShopState.h"
#include "game/utils/LocalTime.h"
#include "game/utils/TimeScaleHelper.h"
#include "game/workshop/RepairCarScene.h"
#include "tests/support/TestWorld.h"

using namespace Common::Managers;
using Gameplay::GlobalData;
using Gameplay::Job;
using Gameplay::Mechanic::Difficulties;
using Gameplay::Mechanic::Rarity;

namespace {

// Plays the game's screens the way a player would: it presses buttons, runs frames by hand and
// reads the state stack, the widgets and the store. SetUp starts the real first scene on an empty
// store, and EnterHub takes a test on to the garage. The state machine decides which screen is on
// top; Current and Stack look at it, and a button's effect on the stack is checked only after at
// least one frame. Coins, finished jobs and tools live in prefs, while the current job and the
// generated offers are statics of GlobalData, so tests prepare either one directly before opening
// a screen.
class HubScreensTest : public ::testing::Test {
protected:
    // The order matters: statics left by an earlier test go first, then the store is registered
    // with the new runtime, and only then is content registered and the first scene loaded, so
    // whatever reads the store at start-up finds this fixture's one. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override {
        testsupport::TestWorld::ResetGameStatics();
        runtime = std::make_unique<eng::Runtime>();
        runtime->SetService<eng::Prefs>(&prefs);
        content::RegisterAll();
        eng::SceneManager::LoadScene(content::FirstScene());
        // The state machine comes with the start-up scene, which needs a few frames to load and
        // wake.
        Frames(3);
        ASSERT_NE(machine(), nullptr);
    }
    void TearDown() override {
        // Statics can hold jobs and other objects of the running game, so they are cleared while
        // the runtime still exists.
        testsupport::TestWorld::ResetGameStatics();
        runtime.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }
    // Counts sixty frames to the second. Adding 0.5 rounds to the nearest frame, so a product such
    // as 1.2 × 60 that lands just under 72 does not lose one to truncation.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Looked up on each call and not kept, so it is still right after the game restarts, as it
    // does when the data is cleared.
    StateMachineManager* machine() { return Manager::Get<StateMachineManager>(); }
    template <class S>
    S* Current() {
        // Gives null when the top state is of another type, so it serves both to fetch a screen
        // and to check that it is showing.
        return dynamic_cast<S*>(machine()->current());
    }
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        // Names run from the bottom of the stack to the top, so the last one is the screen the
        // player sees. The type is taken from the object itself, not from the State pointer.
        for (State* s : machine()->stack()) names.push_back(eng::ShortTypeName(typeid(*s)));
        return names;
    }
    // Lists the garage scenes in load order, which lets a test see both that an old one has gone
    // and that no second one is left beside the new one.
    std::vector<std::string> LoadedGarages() {
        std::vector<std::string> names;
        for (int i = 0; i < eng::SceneManager::sceneCount(); ++i) {
            std::string name = eng::SceneManager::GetSceneAt(i).name();
            if (name.find("Garage") != std::string::npos) names.push_back(name);
        }
        return names;
    }
    // The player in their garage hub, as the title's start button leaves them (without the job list).
    void EnterHub() {
        // Scene names are the word Garage and the index, so a fresh store, where the current
        // garage is 0, loads "Garage0".
        eng::SceneManager::LoadSceneAsync("Garage" + std::to_string(GlobalData::currentGarage()));
        // The scene loads asynchronously; these frames let it arrive before GarageState starts in
        // it.
        Frames(2);
        machine()->SetState<GarageState>();
        Frames(2);
        // A failed ASSERT leaves only this helper, so the calling test would carry on.
        ASSERT_NE(Current<GarageState>(), nullptr);
    }
    // Marks the first tools of the catalogue as owned by storing 1 under each tool's name, without
    // any delivery. A count above the catalogue's size is cut to it, and calling it again does no
    // harm. A tool gained this way is still announced by a popup once the hub is showing.
    void OwnTools(int count) {
        auto& tools = Gameplay::GameConfig::upgradesConfig->toolsDetails;
        for (int i = 0; i < count && i < static_cast<int>(tools.size()); ++i)
            prefs.SetInt(tools[i]->toolName, 1);
    }
    int ToolCount() { return static_cast<int>(Gameplay::GameConfig::upgradesConfig->toolsDetails.size()); }
    std::vector<JobListItem*> ListedItems() {
        auto* list = Current<ChooseJobState>();
        std::vector<JobListItem*> items;
        // With another screen on top there are no cards to read, so the list is empty instead of
        // the test crashing.
        if (list == nullptr) return items;
        for (auto* child : list->connector()->listParent->children())
            if (!child->gameObject()->IsDestroyRequested())
                items.push_back(child->gameObject()->GetComponent<JobListItem>());
        return items;
    }
    // An empty handle counts as not shown. Only the object's own flag is read, so an object under
    // a hidden parent still counts as shown.
    static bool Shows(const eng::Handle<eng::GameObject>& go) { return go && go->activeSelf(); }
    // Only the reward varies. The limit of 100 seconds and the depth of 4 are what the expected
    // "01:40" and the bonus of 120 points come from. The part group is the first in the catalogue,
    // so the game's configuration must be loaded before this is called.
    Job MakeJob(int reward) {
        Job job;
        job.reward = reward;
        job.timeLimitInSeconds = 100;
        job.depthSummarized = 4;
        job.partGroupType = Gameplay::GameConfig::partsConfig->partGroups.front().groupType;
        return job;
    }

    // Declared before the runtime, so it is destroyed after it: the runtime holds only a pointer
    // to this store.
    eng::Prefs prefs{""};
    std::unique_ptr<eng::Runtime> runtime;
};

// The list grows with the finished jobs; the locked preview of the next tool comes last once a job is
// done, and not at all when every tool is owned.
TEST_F(HubScreensTest, JobListSizeFollowsFinishedJobsAndTools) {
    struct Case {
        int jobsDone;
        bool allTools;
        // The number includes the locked preview: 7 after three jobs is 6 open offers and the
        // preview, while 6 after five jobs with every tool owned is 6 open offers and nothing
        // more.
        std::size_t offers;
        bool lockedLast;
    };
    const Case cases[] = {{0, false, 1, false},
                          {1, false, 3, true},
                          {2, false, 4, true},
                          {3, false, 7, true},
                          {5, true, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("jobs done " + std::to_string(c.jobsDone));
        prefs.SetInt(GlobalData::JOBS_DONE_KEY, c.jobsDone);
        // Ownership stays in the store for the cases that follow, so the case with every tool has
        // to be the last.
        if (c.allTools) OwnTools(ToolCount());
        // Offers already generated would be shown again, so they are dropped to get a list that
        // fits the new number of jobs.
        GlobalData::generatedJobs.clear();
        machine()->SetState<ChooseJobState>();
        Frames(1);
        auto* list = Current<ChooseJobState>();
        ASSERT_NE(list, nullptr);
        const auto& jobs = list->jobList();
        ASSERT_EQ(jobs.size(), c.offers);
        EXPECT_EQ(jobs.back()->locked, c.lockedLast);
        // The last offer is left out here because its lock was checked against the case above.
        for (std::size_t i = 0; i + 1 < jobs.size(); ++i) EXPECT_FALSE(jobs[i]->locked);
        auto items = ListedItems();
        ASSERT_EQ(items.size(), c.offers) << "one card per offer";
        // The two groups of objects on a card are opposites: exactly one of them shows, depending
        // on the lock.
        EXPECT_EQ(Shows(items.back()->lockedObjects[0]), c.lockedLast);
        EXPECT_EQ(Shows(items.back()->unlockedObjects[0]), !c.lockedLast);
    }
}

TEST_F(HubScreensTest, OffersStayUntilAJobEndsAndTheLockedOneOpensOnceItsToolArrives) {
    prefs.SetInt(GlobalData::JOBS_DONE_KEY, 1);
    // The hub stays beneath the job list, so the list can be closed and opened again without a job
    // ending in between.
    EnterHub();
    machine()->PushState<ChooseJobState>();
    Frames(1);
    std::vector<int> rewards;
    // The rewards in order stand for the whole list: a regenerated list would be expected to
    // differ in them.
    for (auto& job : Current<ChooseJobState>()->jobList()) rewards.push_back(job->reward);
    // Taken as a copy, so it keeps the values the offer had while locked, whatever happens to the
    // list later.
    Job locked = *Current<ChooseJobState>()->jobList().back();
    ASSERT_TRUE(locked.locked);
    EXPECT_EQ(ChooseJobState::CalculateRarity(locked.rarity), Rarity::UNIQUE);
    EXPECT_EQ(ChooseJobState::CalculateDifficulty(locked.difficulty), Difficulties::HARD);

    // Tapping the locked offer opens the order screen of the first tool not yet owned.
    ListedItems().back()->reviewButton->Press();
    Frames(1);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GarageState", "ChooseJobState", "OrderToolState"}));
    // Two pops, a frame apart, close the order screen and then the job list, leaving the hub.
    machine()->PopState();
    Frames(1);
    machine()->PopState();
    Frames(1);
    // No tool was owned before, so the first of the catalogue is the one the locked offer was
    // waiting for.
    OwnTools(1);  // the tool was delivered meanwhile
    machine()->PushState<ChooseJobState>();
    Frames(1);
    std::vector<int> again;
    for (auto& job : Current<ChooseJobState>()->jobList()) again.push_back(job->reward);
    EXPECT_EQ(again, rewards) << "the same offers in the same order";
    // The last offer is the same one as before, with its rarity kept; only the lock has gone.
    const Job& opened = *Current<ChooseJobState>()->jobList().back();
    EXPECT_FALSE(opened.locked);
    EXPECT_EQ(ChooseJobState::CalculateRarity(opened.rarity), Rarity::UNIQUE);
    EXPECT_FALSE(Shows(ListedItems().back()->lockedObjects[0]));
}

TEST_F(HubScreensTest, AcceptingAReviewedJobLeavesTheGarageForTheLoadingScreen) {
    EnterHub();
    machine()->PushState<ChooseJobState>();
    Frames(1);
    ListedItems()[0]->reviewButton->Press();
    Frames(1);
    auto* details = Current<JobDetailsState>();
    ASSERT_NE(details, nullptr);
    // The first card stands for the first generated offer, which is why the two can be compared.
    const Job& offered = *GlobalData::generatedJobs.front();
    // Pointers are compared, not values: a copy with equal fields would fail.
    EXPECT_EQ(GlobalData::currentJob, GlobalData::generatedJobs.front())
        << "the offer itself becomes the current job";
    EXPECT_EQ(details->connector()->reward->text(), std::to_string(offered.reward));
    EXPECT_TRUE(details->connector()->acceptButton->gameObject()->activeSelf());
    // Lets the clock move on, so the start time checked below cannot be confused with the time the
    // offer was opened.
    Seconds(1);
    // Read just before the press, with no frame between, so it is the very time the accept handler
    // sees.
    float acceptedAt = eng::Time::time();
    details->connector()->acceptButton->Press();
    Frames(1);
    // Accepting replaces the whole stack, not only its top.
    EXPECT_EQ(Stack(), std::vector<std::string>{"LoadLevelState"}) << "the job list and the hub are gone";
    EXPECT_NEAR(GlobalData::currentJob->jobsStartTime, acceptedAt, 1e-4);
    // The start-up scene is still known by name but holds no objects any more.
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Initial").rootCount(), 0);
    Frames(2);
    // The loading screen is seen: the canvas it stands on outlives the start-up scene emptied above.
    auto* loading = Current<LoadLevelState>();
    ASSERT_NE(loading, nullptr);
    // The state becomes current before its view is ready, so the connector is looked at only after
    // two more frames.
    ASSERT_NE(loading->connector(), nullptr);
    EXPECT_TRUE(loading->connector()->gameObject()->activeInHierarchy());
    // The hub's camera went with the hub: the workshop's camera will be the only one.
    EXPECT_TRUE(eng::Camera::allCameras().empty());
}

TEST_F(HubScreensTest, DetailsOpenedForTheRunningJobHaveNoAcceptButtonAndReturnThroughTheCaller) {
    // The details screen reads GlobalData::currentJob, so a job must be there before it opens.
    GlobalData::currentJob = std::make_shared<Job>(MakeJob(250));
    int returned = 0;
    auto parameter = std::make_shared<JobDetailsStateStartParameter>();
    // Without the accept button the screen only informs, and the way back is left to the caller's
    // onReturn.
    parameter->showAcceptButton = false;
    parameter->onReturn = [&] { ++returned; };
    machine()->SetState<JobDetailsState>(parameter);
    Frames(2);
    auto* details = Current<JobDetailsState>();
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->connector()->acceptButton->gameObject()->activeSelf());
    // The limit of 100 seconds is 1 minute and 40 seconds, with both parts padded to two digits.
    EXPECT_EQ(details->connector()->timeLimit->text(), "01:40");
    // The first call returns the transition for the top bar, the second pair of brackets runs it.
    details->topBarOnReturnTransition()();
    EXPECT_EQ(returned, 1);
}

TEST_F(HubScreensTest, ScoreIsWholeSecondsLeftPlusThirtyPerDepth) {
    Job job = MakeJob(300);
    job.jobsStartTime = 10;
    GlobalData::currentJob = std::make_shared<Job>(job);
    auto parameter = std::make_shared<ScoreStateStartParameter>();
    // The job began at 10 and may take 100, so it ends at 110, and 110 − 72.4 leaves 37.6.
    parameter->endTime = 72.4f;  // 37.6 s left
    machine()->SetState<ScoreState>(parameter);
    Frames(1);
    auto* score = Current<ScoreState>();
    ASSERT_NE(score, nullptr);
    // Each figure with its unit: seconds left, bonus points, points.
    EXPECT_EQ(score->connector()->timeLeftPoints->text(), "37 秒");
    EXPECT_EQ(score->connector()->diffPoints->text(), "+120 分");
    // 37 for the time and 4 × 30 = 120 for the depth make 157. The target is set at once, while
    // the number on screen climbs towards it, hence the wait before current() is read.
    EXPECT_EQ(score->connector()->points->target(), 157);
    Seconds(3);
    EXPECT_EQ(score->connector()->points->current(), 157);
    EXPECT_EQ(score->connector()->points->GetComponent<eng::Text>()->text(), "157 分");
}

TEST_F(HubScreensTest, SuccessPaysAndCountsAtOnceAndFailureChangesNothing) {
    prefs.SetInt(GlobalData::COINS_KEY, 100);
    prefs.SetInt(GlobalData::JOBS_DONE_KEY, 2);
    GlobalData::currentJob = std::make_shared<Job>(MakeJob(350));
    // An old offer is put in the list so that the test can see it being thrown away when the job
    // ends.
    GlobalData::generatedJobs = {std::make_shared<Job>(MakeJob(1))};
    // Failing first, on the same balances, shows that the later change comes from success alone.
    machine()->SetState<FailureState>();
    Frames(1);
    EXPECT_EQ(GlobalData::coins(), 100);
    EXPECT_EQ(GlobalData::jobsDone(), 2);
    EXPECT_TRUE(GlobalData::generatedJobs.empty()) << "the next list is new";
    EXPECT_FALSE(Current<FailureState>()->connector()->description->text().empty());

    // Filled again, because the failure above has already emptied it.
    GlobalData::generatedJobs = {std::make_shared<Job>(MakeJob(1))};
    machine()->SetState<SuccessState>();
    Frames(1);
    // 100 + 350 = 450, after a single frame and without any button being pressed.
    EXPECT_EQ(GlobalData::coins(), 450);
    EXPECT_EQ(GlobalData::jobsDone(), 3);
    EXPECT_TRUE(GlobalData::generatedJobs.empty());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the job clock stops";
    auto tutorial = std::make_shared<SuccessStateStartParameter>();
    // The flag travels from the success screen through the score screen, which then opens the
    // tutorial pages when its button is pressed.
    tutorial->goToTutorialSuccess = true;
    machine()->SetState<SuccessState>(tutorial);
    Frames(1);
    // Each press only asks for the next screen; the frame after it is needed before that screen
    // can be fetched.
    Current<SuccessState>()->connector()->acceptButton->Press();
    Frames(1);
    Current<ScoreState>()->connector()->okButton->Press();
    Frames(1);
    auto* pages = Current<TutorialSuccessState>();
    ASSERT_NE(pages, nullptr) << "after the tutorial job the tutorial pages follow the score";
    EXPECT_TRUE(pages->connector()->firstPage->activeSelf());
    EXPECT_FALSE(pages->connector()->secondPage->activeSelf());
    // The pages are swapped inside the press itself, so they are checked without a frame between.
    pages->connector()->okButton->Press();
    EXPECT_FALSE(pages->connector()->firstPage->activeSelf());
    EXPECT_TRUE(pages->connector()->secondPage->activeSelf());
}

// The reward is paid at once, but the coin counter holds the old balance while the success screen's
// advert covers it, then counts up beside "+N"; leaving before the count ends shows the balance.
TEST_F(HubScreensTest, TheRewardCountsIntoTheCoinsOnceTheAdvertIsGone) {
    EnterHub();
    // The balance is set after the hub has opened, and the thirty frames give the counter in the
    // top bar time to settle on 100.
    prefs.SetInt(GlobalData::COINS_KEY, 100);
    Frames(30);
    GlobalData::currentJob = std::make_shared<Job>(MakeJob(350));
    machine()->SetState<SuccessState>();
    Frames(2);
    auto* success = Current<SuccessState>();
    ASSERT_NE(success, nullptr);
    // The counter belongs to the shared top bar and not to the success screen, so it is read on
    // through the change of screen at the end.
    auto* counter = Manager::Get<CommonUIManager>()->topBarController()->coinsCounter.Get();
    auto* advert = GameFramework::DesktopAdOverlay::current();
    ASSERT_NE(advert, nullptr) << "the success screen opens with an advert";
    EXPECT_EQ(GlobalData::coins(), 450) << "paid at once";
    // A whole second passes under the advert; a counter that did not wait would have moved by now.
    Seconds(1);
    EXPECT_EQ(counter->current(), 100) << "held under the advert";
    EXPECT_FALSE(success->connector()->rewardText->gameObject()->activeSelf());
    // Closing the advert is what releases the reward text and the count.
    advert->Close();
    Frames(2);
    EXPECT_TRUE(success->rewardShown());
    EXPECT_TRUE(success->connector()->rewardText->gameObject()->activeSelf());
    EXPECT_EQ(success->connector()->rewardText->text(), "+350");
    EXPECT_EQ(counter->target(), 450);
    // The target is the new balance at once, but the shown number must still be below it, which
    // tells a count from a jump.
    EXPECT_LT(counter->current(), 450) << "counted up, not jumped";
    Frames(6);
    // With the number now above 100 and the target not long set, the press below cuts a count that
    // is under way.
    const int partWay = counter->current();
    EXPECT_GT(partWay, 100);
    success->connector()->acceptButton->Press();
    Frames(1);
    EXPECT_EQ(counter->current(), 450) << "a count cut short lands at once";
}

TEST_F(HubScreensTest, GoingBackToTheGarageSwapsEveryGarageSceneForTheCurrentOne) {
    eng::SceneManager::LoadSceneAsync("Garage0");
    eng::SceneManager::LoadSceneAsync("Garage1");
    Frames(2);
    ASSERT_EQ(LoadedGarages(), (std::vector<std::string>{"Garage0", "Garage1"}));
    // Garage 2 is neither of the two loaded, so going back has to unload both and load a third.
    GlobalData::SetCurrentGarage(2);
    EndGameplay::GoBackToGarage();
    Frames(1);
    EXPECT_NE(Current<LoadLevelState>(), nullptr);
    // Gives the loading screen its time, 150 frames, after which the garage takes its place.
    Seconds(2.5);
    EXPECT_EQ(LoadedGarages(), std::vector<std::string>{"Garage2"});
    EXPECT_NE(Current<GarageState>(), nullptr);
    EXPECT_NE(Current<GarageState>()->cameraObject(), nullptr) << "a fresh camera for the garage now loaded";
}

TEST_F(HubScreensTest, FreeGarageIsUnlockedOnFirstListingAndALockedOneIsBoughtOnTheChoice) {
    // Enough for garage 1, so the press leads to the question whether to buy, not to the popup
    // that offers coins for adverts.
    prefs.SetInt(GlobalData::COINS_KEY, 5000);
    EnterHub();
    EXPECT_TRUE(GlobalData::LockedGarage(0)) << "a fresh store has no unlock flag";
    // Opening the choice is what writes the unlock flag of the free garage; the check just before
    // shows that it was not there.
    Current<GarageState>()->connector()->changeGarageButton->Press();
    Frames(1);
    auto* choice = Current<ChooseGarageState>();
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(GlobalData::LockedGarage(0));
    // The price is asked from the game, so the test does not break when the model changes it.
    int price = ChooseGarageState::GaragePrice(1);
    // A price of 0 would make the later check of the balance say nothing.
    ASSERT_GT(price, 0);
    // Looks the panel up afresh on each call. The choice itself stays on the stack beneath the
    // popup, so the pointer to it can be used after the purchase.
    auto panel = [&](int i) {
        return choice->connector()
            ->garagePanelsParent->GetChild(i)
            ->gameObject()
            ->GetComponent<ChooseGarageItem>();
    };
    EXPECT_TRUE(panel(1)->lockOverlay->activeSelf());
    EXPECT_EQ(panel(1)->price->text(), std::to_string(price));
    // The price stays on every panel; what the player owns, and where they are, is marked apart.
    EXPECT_TRUE(panel(0)->currentBadge->activeSelf());
    // The two badges exclude each other: the garage the player is in is marked as current and not
    // also as owned.
    EXPECT_FALSE(panel(0)->ownedBadge->activeSelf());
    EXPECT_FALSE(panel(1)->currentBadge->activeSelf());
    EXPECT_FALSE(panel(1)->ownedBadge->activeSelf());

    panel(1)->button->Press();
    Frames(1);
    auto* popup = Current<GenericPopupState>();
    ASSERT_NE(popup, nullptr);
    // The message is read a frame later, once its text component has taken the configured text.
    Frames(1);
    EXPECT_NE(popup->connector()->message->GetComponent<eng::Text>()->text().find(std::to_string(price)),
              std::string::npos);
    // The right button confirms; the coins are taken and the garage unlocked only now.
    popup->connector()->rightButton->Press();
    Frames(2);
    EXPECT_EQ(GlobalData::coins(), 5000 - price);
    EXPECT_FALSE(GlobalData::LockedGarage(1));
    EXPECT_EQ(GlobalData::currentGarage(), 0) << "buying does not move the player";
    ASSERT_NE(Current<ChooseGarageState>(), nullptr);
    EXPECT_FALSE(panel(1)->lockOverlay->activeSelf());
    EXPECT_TRUE(panel(1)->ownedBadge->activeSelf());
    EXPECT_FALSE(panel(1)->currentBadge->activeSelf());
    EXPECT_EQ(panel(1)->price->text(), std::to_string(price));

    // The same button does something else by now: on a locked garage it asks to buy, on an owned
    // one it moves the player there.
    panel(1)->button->Press();  // now unlocked: switch to it
    Frames(3);
    EXPECT_EQ(GlobalData::currentGarage(), 1);
    EXPECT_EQ(LoadedGarages(), std::vector<std::string>{"Garage1"});
    // The choice has gone and a new GarageState stands above the hub it was opened from.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GarageState", "GarageState"}));
}

TEST_F(HubScreensTest, TooFewCoinsOpenTheWatchAdsPopupWhichPaysTheRewardReadAtPayTimeAndCloses) {
    // Ten coins are below the price of garage 1, which turns the click into an offer to watch an
    // advert.
    prefs.SetInt(GlobalData::COINS_KEY, 10);
    EnterHub();
    machine()->PushState<ChooseGarageState>();
    Frames(1);
    Current<ChooseGarageState>()->OnGarageClicked(1);
    Frames(2);
    auto* popup = Current<WatchXAdsPopUpState>();
    ASSERT_NE(popup, nullptr);
    // The amount promised when the popup opened, kept for comparison with the amount paid.
    int shown = popup->coins();
    EXPECT_NE(popup->connector()->watchAdToGetCoinsText->text().find(std::to_string(shown)),
              std::string::npos);
    // The model changes while the popup is open: the text keeps the old value, the reward the new.
    Manager::Get<ModelManager>()->settings()->SetInt(Common::Managers::PricingModule::keyCoinsForAd(),
                                                     shown + 5);
    popup->connector()->unlockButton->Press();
    // The video runs for longer than two seconds and less than four, so the balance is checked
    // once on either side of its end.
    Seconds(2);
    EXPECT_EQ(GlobalData::coins(), 10) << "nothing before the video ends";
    Seconds(2);
    // The starting 10, the amount promised and the 5 added to the model while the popup was open.
    EXPECT_EQ(GlobalData::coins(), 10 + shown + 5);
    EXPECT_EQ(prefs.GetInt(WatchXAdsPopUpState::WATCHED_ADS_KEY), 1);
    Frames(1);
    EXPECT_NE(Current<ChooseGarageState>(), nullptr) << "the garage choice's follow-up closed the popup";
}

TEST_F(HubScreensTest, WatchAdsFromTheTopBarStaysOpenAndCountsCustomRewardsToo) {
    prefs.SetInt(GlobalData::COINS_KEY, 0);
    // Opened without a parameter, the popup uses its default behaviour: pay coins and stay.
    machine()->SetState<WatchXAdsPopUpState>();
    Frames(1);
    auto* popup = Current<WatchXAdsPopUpState>();
    auto* receiver = eng::FindObjectOfType<GameFramework::NativeMsgReceiver>();
    ASSERT_NE(receiver, nullptr);
    // The message with the video's id reports a finished video without playing one. Sending it
    // twice must pay twice.
    receiver->MsgProcess(popup->rewardedVideo()->id());
    receiver->MsgProcess(popup->rewardedVideo()->id());
    Frames(1);
    EXPECT_EQ(GlobalData::coins(), 2 * popup->coins());
    EXPECT_EQ(Current<WatchXAdsPopUpState>(), popup) << "without a follow-up the popup stays open";

    int rewarded = 0;
    auto custom = std::make_shared<WatchXAdsPopUpStateStartParameter>();
    // With CUSTOM the caller supplies both the text and the reward, and the popup runs
    // doAfterWatchedAd instead of paying.
    custom->behaviour = WatchAdsBehaviour::CUSTOM;
    custom->customText = "看视频解锁";
    custom->doAfterWatchedAd = [&] { ++rewarded; };
    machine()->SetState<WatchXAdsPopUpState>(custom);
    Frames(2);
    EXPECT_EQ(Current<WatchXAdsPopUpState>()->connector()->watchAdToGetCoinsText->text(), "看视频解锁");
    receiver->MsgProcess(popup->rewardedVideo()->id());
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(GlobalData::coins(), 2 * popup->coins()) << "a custom reward pays no coins";
    // Watched videos are counted whatever they pay: two for coins and one custom.
    EXPECT_EQ(prefs.GetInt(WatchXAdsPopUpState::WATCHED_ADS_KEY), 3);
}

TEST_F(HubScreensTest, FiveStarsDoNothingAndFewerLeadToSupportWithoutTheEmailField) {
    machine()->SetState<RateUsState>();
    Frames(2);
    auto* rate = Current<RateUsState>()->connector();
    EXPECT_FALSE(rate->applyButton->interactable()) << "nothing chosen yet";
    // Indices start at 0, so this is the fifth star. Choosing it lights the stars before it too,
    // which is why the first one is checked; a star's first child is its lit picture.
    rate->starsButtons[4]->Press();
    Frames(1);
    EXPECT_TRUE(rate->starsButtons[0]->transform()->GetChild(0)->gameObject()->activeSelf());
    rate->applyButton->Press();
    Frames(1);
    // Applying five stars leaves the popup where it is.
    EXPECT_NE(Current<RateUsState>(), nullptr);
    // Three stars: the fourth must go dark again, which shows that a lower choice also clears the
    // stars above it.
    rate->starsButtons[2]->Press();
    EXPECT_FALSE(rate->starsButtons[3]->transform()->GetChild(0)->gameObject()->activeSelf());
    rate->applyButton->Press();
    Frames(2);
    auto* support = Current<SupportState>();
    ASSERT_NE(support, nullptr);
    // The parent is checked because the field is hidden together with what surrounds it; the
    // field's own flag would not tell.
    EXPECT_FALSE(support->connector()->yourEmail->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(support->connector()->sendButton->interactable()) << "no message yet";
    // A message is all that is required here, since the e-mail field is hidden on this path.
    support->connector()->yourMessage->SetText("刹车声音太大");
    Frames(1);
    EXPECT_TRUE(support->connector()->sendButton->interactable());
}

TEST_F(HubScreensTest, PopupWithOnlyAHiddenLeftButtonShowsOneButtonAndTheConfiguredTexts) {
    using Common::Localization::TranslateText;
    auto parameter = std::make_shared<GenericPopupStateStartParameter>();
    // The callbacks receive the button and its text, and the popup runs them when it starts, so
    // the caller sets up only what differs.
    parameter->configureLeftButton = [](eng::Button* b, TranslateText*) {
        b->gameObject()->SetActive(false);
    };
    parameter->configureRightButton = [](eng::Button*, TranslateText* t) {
        t->translationKey = "ok";
        t->defaultText = "好";
    };  // the key's translation wins over the default
    // No key is set here, so the default text is what shows.
    parameter->configureMessage = [](TranslateText* t) { t->defaultText = "新工具出现在你的车库里"; };
    machine()->SetState<GenericPopupState>(parameter);
    Frames(2);
    auto* ui = Current<GenericPopupState>()->connector();
    EXPECT_FALSE(ui->leftButton->gameObject()->activeSelf());
    EXPECT_TRUE(ui->rightButton->gameObject()->activeSelf());
    EXPECT_EQ(ui->rightButtonText->GetComponent<eng::Text>()->text(), "好的");
    EXPECT_EQ(ui->message->GetComponent<eng::Text>()->text(), "新工具出现在你的车库里");
    // The popup has no content of its own and refuses to start without a parameter.
    EXPECT_THROW(Current<GenericPopupState>()->StartState(nullptr), std::invalid_argument);
}

TEST_F(HubScreensTest, HubButtonsOpenTheShopsAndTheGarageChoice) {
    EnterHub();
    // The shops open above the hub and the hub stays on the stack, so this pointer can be used
    // after each PopState.
    auto* hub = Current<GarageState>();
    hub->connector()->shopButton->Press();
    Frames(1);
    EXPECT_NE(Current<PartsShopState>(), nullptr);
    // Back to the hub before the next button, so each press is made from the same place.
    machine()->PopState();
    Frames(1);
    hub->connector()->toolsButton->Press();
    Frames(1);
    EXPECT_NE(Current<ToolsShopState>(), nullptr);
    machine()->PopState();
    Frames(1);
    hub->connector()->jobsButton->Press();
    Frames(1);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GarageState", "ChooseJobState"}));
}

TEST_F(HubScreensTest, TwoToolsArrivingTogetherAreAnnouncedOneAfterTheOther) {
    EnterHub();
    OwnTools(2);  // both delivered while the player was away
    // The hub notices the new tools by itself while frames run; nothing in the test asks for the
    // popup.
    Frames(2);
    for (int announcement = 0; announcement < 2; ++announcement) {
        SCOPED_TRACE("announcement " + std::to_string(announcement));
        auto* popup = Current<GenericPopupState>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->connector(), nullptr) << "each announcement has its own popup on screen";
        // A single popup on the stack means the second tool is waiting, not stacked on the first.
        EXPECT_EQ(Stack(), (std::vector<std::string>{"GarageState", "GenericPopupState"}));
        // The flag is written when a tool is announced, one per catalogue index. It is what keeps
        // the same tool from being announced again.
        EXPECT_EQ(prefs.GetInt("tool.spawned." + std::to_string(announcement)), 1);
        popup->connector()->rightButton->Press();
        // Frames for the popup to close, the hub to be on top again and the next announcement to
        // open.
        Frames(3);
    }
    EXPECT_NE(Current<GarageState>(), nullptr);
    EXPECT_EQ(Stack(), std::vector<std::string>{"GarageState"});
}

// The tool comes in while the loading screen into the workshop shows: it is announced neither there
// (the loading screen's action would close the popup instead of itself) nor during the job, but back
// in the garage once the job is given up.
TEST_F(HubScreensTest, AToolArrivingBehindTheLoadingScreenIsAnnouncedBackInTheGarage) {
    prefs.SetInt("tutorial.show", 1);
    const std::string tool = Gameplay::GameConfig::upgradesConfig->toolsDetails[0]->toolName;
    const Gameplay::LocalDateTime due =
        LocalTime::DefaultDate() + std::chrono::duration<double>(3.0e8);  // kept exactly
    // One second before the tool is due, so it cannot arrive while the test is still in the
    // garage.
    LocalTime::SetNowOverride(due - std::chrono::seconds(1));
    Gameplay::DeliveryData::AddDelivery(tool, due, 1);
    EnterHub();
    machine()->PushState<ChooseJobState>();
    Frames(1);
    ListedItems()[0]->reviewButton->Press();
    Frames(1);
    Current<JobDetailsState>()->connector()->acceptButton->Press();
    Frames(1);
    ASSERT_EQ(Stack(), std::vector<std::string>{"LoadLevelState"});
    // Moves the time past the due moment only now that the loading screen is up.
    LocalTime::SetNowOverride(due + std::chrono::milliseconds(500));
    Seconds(1);
    EXPECT_EQ(GlobalData::PartCount(tool), 1) << "delivered behind the loading screen";
    EXPECT_EQ(Stack(), std::vector<std::string>{"LoadLevelState"});
    // With the second before it, 2.2 seconds on the loading screen, enough for it to give way to
    // the workshop.
    Seconds(1.2);
    ASSERT_EQ(Stack(), std::vector<std::string>{"RepairCarOverviewState"});
    EXPECT_FALSE(prefs.HasKey("tool.spawned.0")) << "nor during the job";

    // Two steps back at most, and none once the popup is there; the bound keeps the test from
    // looping if the popup does not open.
    for (int back = 0; back < 2 && Current<GenericPopupState>() == nullptr; ++back) {
        Current<RepairCarOverviewState>()->OnBack();  // deselects first, then offers to give up
        Frames(2);
    }
    ASSERT_EQ(Stack(), (std::vector<std::string>{"RepairCarOverviewState", "GenericPopupState"}));
    EXPECT_FALSE(prefs.HasKey("tool.spawned.0")) << "nor over the give-up question";
    // The right button gives the job up, and the three seconds cover the loading screen on the way
    // back.
    Current<GenericPopupState>()->connector()->rightButton->Press();
    Seconds(3);
    // The flag and the popup appear together, with the garage directly beneath.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GarageState", "GenericPopupState"}));
    EXPECT_EQ(prefs.GetInt("tool.spawned.0"), 1);
}

TEST_F(HubScreensTest, SettingsPopupSwitchesSoundAndMusicInTheStore) {
    EnterHub();
    Current<GarageState>()->connector()->settingsButton->Press();
    Frames(1);
    auto* settings = Current<SettingsPopupState>();
    ASSERT_NE(settings, nullptr);
    // On an empty store the sound starts switched on.
    EXPECT_EQ(settings->connector()->soundText->text(), "音效：开");
    settings->connector()->soundButton->Press();
    settings->connector()->musicButton->Press();
    // The labels change inside the press, so no frame is needed before they are read.
    EXPECT_EQ(settings->connector()->soundText->text(), "音效：关");
    EXPECT_EQ(settings->connector()->musicText->text(), "音乐：关");
    auto* audio = Manager::Get<Gameplay::Audio::AudioSettingsManager>();
    // The manager is asked as well, since a label alone would not prove that the setting changed.
    EXPECT_FALSE(audio->soundOn());
    EXPECT_FALSE(audio->musicOn());
    settings->connector()->closeButton->Press();
    Frames(1);
    EXPECT_NE(Current<GarageState>(), nullptr);
}

// Buttons without a service behind them say so: the hub's and the score screen's leaderboards.
TEST_F(HubScreensTest, LeaderboardsSayTheyAreNotAvailable) {
    EnterHub();
    Current<GarageState>()->connector()->leaderboardsButton->Press();
    Frames(2);
    auto* popup = Current<GenericPopupState>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->connector()->message->GetComponent<eng::Text>()->text(), "排行榜暂不可用");
    popup->connector()->rightButton->Press();
    Frames(1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"GarageState"});

    // The score screen is put above the hub, so the stack shows that the popup opens over it
    // without closing it.
    machine()->PushState<ScoreState>();
    Frames(1);
    Current<ScoreState>()->connector()->rankingButton->Press();
    Frames(1);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GarageState", "ScoreState", "GenericPopupState"}));
}

// Notes each address it is asked to open, in order, and reports success without starting a
// browser, so a test can compare what a button would have opened.
class RecordingOpener : public eng::UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Each link of the settings popup opens the model's address through the URL opener, or is hidden
// when the model gives none or one that is not a web address.
TEST_F(HubScreensTest, SettingsLinksOpenTheModelsWebAddressesAndHideWithoutOne) {
    // One row per situation: no addresses, three web addresses, and three whose scheme is neither
    // http nor https. The flags say which buttons must show.
    struct Case {
        std::string privacy, contact, moreGames;
        bool privacyShown, contactShown, moreGamesShown;
    };
    const Case cases[] = {
        {"", "", "", false, false, false},
        {"https://example.test/privacy", "http://example.test/help", "https://example.test/games", true, true,
         true},
        {"file:///etc/passwd", "javascript:alert(1)", "market://details", false, false, false},
    };
    RecordingOpener opener;
    // The device is given a pointer to a local object, so it has to be taken back before the test
    // ends.
    eng::Device::SetUrlOpener(&opener);
    EnterHub();
    auto* model = Manager::Get<Common::Managers::ModelManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.privacy + " " + c.contact + " " + c.moreGames);
        // The settings are written before the popup opens, so each round's popup starts with that
        // row's addresses.
        model->settings()->SetString(Common::Managers::SupportLinksModule::keyPrivacyPolicyURL(), c.privacy);
        model->settings()->SetString(Common::Managers::SupportLinksModule::keyContactURL(), c.contact);
        model->settings()->SetString(Common::Managers::SeeOtherGamesModule::keyAndroidSOGURL(), c.moreGames);
        // Switched on in every row, so that for the games button too only the address decides.
        model->settings()->SetBool(Common::Managers::SeeOtherGamesModule::keySOGEnabled(), true);
        machine()->PushState<SettingsPopupState>();
        Frames(1);
        auto* panel = Current<SettingsPopupState>()
                          ->connector()
                          ->GetComponentInChildren<GameFramework::MainButtonPanel>(true);
        ASSERT_NE(panel, nullptr);
        // Emptied for each row, so an address opened in an earlier round cannot satisfy the check
        // for a press that opened nothing.
        opener.opened.clear();
        const std::pair<eng::Button*, std::pair<bool, std::string>> links[] = {
            {panel->PrivacyBtn.Get(), {c.privacyShown, c.privacy}},
            {panel->ContactUsBtn.Get(), {c.contactShown, c.contact}},
            {panel->MoreGameBtn.Get(), {c.moreGamesShown, c.moreGames}}};
        for (const auto& [button, expected] : links) {
            EXPECT_EQ(button->gameObject()->activeSelf(), expected.first);
            // A hidden button is not pressed; that it is hidden is the whole expectation.
            if (!expected.first) continue;
            button->Press();
            ASSERT_FALSE(opener.opened.empty());
            EXPECT_EQ(opener.opened.back(), expected.second);
        }
        EXPECT_TRUE(panel->LogoutBtn->gameObject()->activeSelf()) << "clearing the data is always offered";
        // Closes the popup so that the next row opens it anew with its own addresses.
        machine()->PopState();
        Frames(1);
    }
    eng::Device::SetUrlOpener(nullptr);
}

// Clearing the data asks first; cancelling keeps everything. Confirming wipes the store and starts the
// game as on a new installation: the loading screen, then the title, the first session, the starting
// coins, no job done and no tool.
TEST_F(HubScreensTest, ClearingTheDataAsksFirstThenWipesTheStoreAndStartsAfresh) {
    EnterHub();
    // An odd amount, so that it cannot be mistaken for the coins a new game starts with.
    GlobalData::SetCoins(98765);
    prefs.SetInt(GlobalData::JOBS_DONE_KEY, 7);
    OwnTools(2);
    // A key that belongs to no feature: it disappears only if the whole store is wiped, not just a
    // list of known keys.
    prefs.SetString("left.from.before", "x");
    const int session = prefs.GetInt("playerSessionNo");
    ASSERT_GE(session, 1);
    Frames(2);
    // The two tools just gained are announced one after the other, and these popups would lie on
    // top of the ones this test wants to open.
    while (Current<GenericPopupState>() != nullptr) {  // the tools' announcements
        Current<GenericPopupState>()->connector()->rightButton->Press();
        Frames(2);
    }
    // Opens the settings and asks to clear the data, which is done twice, once to cancel and once
    // to confirm. It returns null when no question appears, and each caller checks for that.
    auto openConfirmation = [&] {
        machine()->PushState<SettingsPopupState>();
        Frames(1);
        auto* panel = Current<SettingsPopupState>()
                          ->connector()
                          ->GetComponentInChildren<GameFramework::MainButtonPanel>(true);
        panel->LogoutBtn->Press();
        Frames(2);
        return Current<GenericPopupState>();
    };
    auto* confirm = openConfirmation();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->connector()->message->GetComponent<eng::Text>()->text(),
              "清除全部数据？金币、零件、工具和进度都会删除，无法恢复。");
    confirm->connector()->leftButton->Press();
    Frames(2);
    EXPECT_EQ(GlobalData::coins(), 98765) << "cancelled: nothing is cleared";
    EXPECT_TRUE(prefs.HasKey("left.from.before"));
    // Cancelling closes only the question and returns to the settings.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GarageState", "SettingsPopupState"}));
    // Closes the settings too, so the second attempt starts from the same stack as the first.
    machine()->PopState();
    Frames(1);

    confirm = openConfirmation();
    ASSERT_NE(confirm, nullptr);
    // Confirming both wipes the store and restarts the game, so screens fetched before this point
    // are not used again.
    confirm->connector()->rightButton->Press();
    Frames(3);
    EXPECT_FALSE(prefs.HasKey("left.from.before")) << "nothing of the old store is left";
    EXPECT_EQ(prefs.GetInt(GlobalData::JOBS_DONE_KEY), 0);
    for (auto& tool : Gameplay::GameConfig::upgradesConfig->toolsDetails)
        EXPECT_EQ(GlobalData::PartCount(tool->toolName), 0) << tool->toolName;
    // The marks of announced tools go as well, so in the new game the same tools can be announced
    // again.
    EXPECT_FALSE(prefs.HasKey("tool.spawned.0"));
    // The old number was at least 1, so a store that survived would have counted on to 2 or more.
    EXPECT_EQ(prefs.GetInt("playerSessionNo"), 1) << "the first session of a new installation";
    EXPECT_NE(GlobalData::coins(), 98765);
    // The restart brings a state machine of its own, which must be there before the stack is read.
    ASSERT_NE(machine(), nullptr);
    EXPECT_EQ(Stack(), std::vector<std::string>{"LoadingState"});
    // Sixteen seconds are 960 frames, enough for the loading screen to finish and hand over to the
    // title.
    Seconds(16);
    EXPECT_EQ(Stack(), std::vector<std::string>{"TitleState"});
}

}  // namespace
