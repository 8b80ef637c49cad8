// The screen bases, shared UI and start-up, driven through the real content's scenes and layouts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ui/UiKit.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/core/CanvasManager.h"
#include "game/core/PlayerSession.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/Job.h"
#include "game/economy/Tool.h"
#include "game/economy/UpgradesConfig.h"
#include "game/model/game/ModelManager.h"
#include "game/screens/frontend/TitleState.h"
#include "game/screens/kit/CommonUIManager.h"
#include "game/screens/kit/GameplayState.h"
#include "game/screens/kit/LoadLevelState.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/ui/widgets/ProgressBar.h"
#include "tests/support/TestWorld.h"

using namespace Common::Managers;
using Mode = TopBarController::TopBarMode;

// Test screens, outside an anonymous namespace so that messages show their names.
class HubConnector : public UIConnector {};
// Stands in for an ordinary full screen: it asks for the back button and the coins, and counts
// presses of its back button so a test can tell whose callback the top bar holds.
class HubScreen : public BaseUIState<HubConnector> {
public:
    int backPresses = 0;
    Mode topBarMode() const override { return Mode::BackAndCoins; }
    // The callback captures this, so it may be pressed only while this screen object is alive. The
    // screens are components in the live scene, which lasts for the whole test.
    TopBarController::OnReturnTransition topBarOnReturnTransition() override {
        return [this] { ++backPresses; };
    }
};
class PopupConnector : public UIConnector {};
// Overrides nothing about the top bar, so a test that opens it sees the default mode of the screen
// base, together with the shared background it asks for here.
class PopupScreen : public BaseUIState<PopupConnector> {
public:
    bool hasBackground() const override { return true; }
};
class JobConnector : public UIConnector {};
// Takes its job behaviour from GameplayState: with a job in GlobalData::currentJob it drives the
// timer, and the tool announcements hold back while it is current.
class JobScreen : public GameplayState<JobConnector> {
public:
    Mode topBarMode() const override { return Mode::All; }
};

namespace {
// Builds the smallest UI a screen can open: one root that fills its parent and carries the
// connector. C must be the connector type the screen was declared with, since the screen works
// through that type.
template <class C>
eng::TemplatePtr ScreenTemplate(const char* name) {
    // The lambda keeps the bare name pointer and runs later, when the template is instantiated, so
    // name must outlive the template. The callers pass string literals, which do.
    return std::make_shared<eng::Template>(name, [name] {
        auto* root = content::ui::Node(nullptr, name);
        content::ui::Fill(root);
        root->AddComponent<C>();
        return root;
    });
}

class ScreensTest : public ::testing::Test {
protected:
    // The prefs service goes in before the first scene loads, so that start-up code, which counts
    // the session there, finds this test's store.
    void SetUp() override {
        runtime = std::make_unique<eng::Runtime>();
        runtime->SetService<eng::Prefs>(&prefs);
        content::RegisterAll();
        eng::SceneManager::LoadScene(content::FirstScene());
    }
    // Tests leave values in statics, such as GlobalData::currentJob, that would leak into the next
    // test. This runs before the fixture's members are destroyed, so the runtime still exists
    // while they are reset.
    void TearDown() override { testsupport::TestWorld::ResetGameStatics(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }
    // Counts 60 frames to the second, so 2.2 becomes 132 frames. The added half rounds to the
    // nearest frame; without it a product a hair under a whole number would lose one.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Looked up anew on each call rather than kept, because the manager comes with a scene that is
    // loaded after SetUp.
    StateMachineManager* machine() { return Manager::Get<StateMachineManager>(); }
    CommonUIManager* common() { return Manager::Get<CommonUIManager>(); }
    eng::Transform* canvas() { return Manager::Get<CanvasManager>()->canvas()->transform(); }
    // Gives the class name of the running object, not of the State pointer, and an empty string
    // when no state is open, so a comparison fails cleanly instead of reading through null.
    std::string Current() {
        State* s = machine()->current();
        return s == nullptr ? "" : eng::ShortTypeName(typeid(*s));
    }
    // Adds the test screens to the live state machine (states are found at its initialization, so
    // they are registered by a fresh Init over the tree).
    void AddTestScreens() {
        // The screens become children of the machine's own object, where Init looks for states.
        // This needs the main scene, so call it after BootToMainScene.
        auto* machineObject = machine()->gameObject();
        // Sets the template before Init runs below, so no screen is registered without a UI to
        // open.
        auto add = [&](auto* screen, eng::TemplatePtr t) { screen->uiTemplate = std::move(t); };
        add(eng::GameObject::Create("Hub", machineObject->transform())->AddComponent<HubScreen>(),
            ScreenTemplate<HubConnector>("Hub"));
        add(eng::GameObject::Create("Popup", machineObject->transform())->AddComponent<PopupScreen>(),
            ScreenTemplate<PopupConnector>("Popup"));
        add(eng::GameObject::Create("Job", machineObject->transform())->AddComponent<JobScreen>(),
            ScreenTemplate<JobConnector>("Job"));
        machine()->Init();
    }
    // Lists the open states from the bottom up: a popup pushed over a screen comes last, and that
    // last entry is the current state.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (State* s : machine()->stack()) names.push_back(eng::ShortTypeName(typeid(*s)));
        return names;
    }
    // Three frames take the game from the first scene to the main one with its loading screen
    // open. Tests call this first, because the managers they use do not exist before it. It
    // returns void because ASSERT_EQ requires that.
    void BootToMainScene() {
        Frames(3);
        ASSERT_EQ(Current(), "LoadingState");
    }

    // Declared before the runtime and therefore destroyed after it, since the runtime holds a
    // plain pointer to it.
    eng::Prefs prefs{""};
    std::unique_ptr<eng::Runtime> runtime;
};

TEST_F(ScreensTest, StartUpShowsTheLoadingScreenFor15RealSecondsThenTheTitle) {
    BootToMainScene();
    EXPECT_EQ(eng::FindGameObject("StartGame"), nullptr) << "the start-up object removes itself";
    EXPECT_EQ(Common::PlayerSession::GetSessionNo(), 1);
    eng::Time::SetTimeScale(0);  // a paused game does not stretch the loading screen
    Seconds(7.5);
    auto* bar = eng::FindObjectOfType<GameUI::ProgressBar>();
    ASSERT_NE(bar, nullptr);
    // 7.5 of 15 seconds is one half; the tolerance of 0.01, or 0.15 s, takes up the few frames
    // spent booting.
    EXPECT_NEAR(bar->progress(), 0.5f, 0.01f) << "the bar shows the share of the wait that passed";
    // Brings the wait to about 14.5 s, just short of the end; the next second takes it to 15.5 s,
    // past it. The two checks thus pin the length from both sides.
    Seconds(7);
    EXPECT_EQ(Current(), "LoadingState");
    Seconds(1);
    EXPECT_EQ(Current(), "TitleState");
    eng::Time::SetTimeScale(1);
}

TEST_F(ScreensTest, LoadLevelRunsOnlyTheLastActionOnceAfter2Point1Seconds) {
    BootToMainScene();
    AddTestScreens();
    // This first action must be dropped: were it kept, the popup would appear, or stay on the
    // stack, when the wait ends.
    LoadAsync::get()->Load<PopupScreen>();
    Frames(1);
    LoadAsync::get()->Load<HubScreen>();  // restarts the loading screen with the second action
    Frames(1);
    EXPECT_EQ(Current(), "LoadLevelState");
    // Half of 2.1 s, counted from the second Load. Had the wait not restarted, the extra frame
    // before it would be too small to see here; the stack check at the end is what shows the first
    // action is gone.
    Seconds(1.05);
    auto* loading = dynamic_cast<LoadLevelState*>(machine()->current());
    ASSERT_NE(loading, nullptr);
    auto* bar = loading->connector()->progressBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->progress(), 0.5f, 0.02f);
    // Makes 2.0 s, still under 2.1; the 0.3 s after it makes 2.3 and the action has run.
    Seconds(0.95);
    EXPECT_EQ(Current(), "LoadLevelState");
    Seconds(0.3);
    EXPECT_EQ(Current(), "HubScreen");
    // One entry means the hub took the loading screen's place and was not pushed on top of it.
    EXPECT_EQ(machine()->stack().size(), 1u);
}

// Whatever was opened over the loading screen, its action replaces the loading screen itself; a
// loading screen closed before its time has nothing left to replace and runs no action.
TEST_F(ScreensTest, TheLoadingScreensActionReplacesTheLoadingScreenItself) {
    BootToMainScene();
    AddTestScreens();
    LoadAsync::get()->Load<HubScreen>();
    Frames(1);
    machine()->PushState<PopupScreen>();
    Frames(1);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"LoadLevelState", "PopupScreen"}));
    // Just over the 2.1 s wait. The popup goes as well, because it lay above the state being
    // replaced.
    Seconds(2.2);
    EXPECT_EQ(Stack(), std::vector<std::string>{"HubScreen"});

    LoadAsync::get()->Load<JobScreen>();
    Frames(1);
    // Closes the loading screen after one frame. The 2.5 s that follow outlast its full wait, so
    // an action still pending would have shown the job screen by then.
    machine()->SetState<PopupScreen>();
    Seconds(2.5);
    EXPECT_EQ(Stack(), std::vector<std::string>{"PopupScreen"});
}

// A tool owned at start-up and never announced waits for the title: over the loading screen the
// popup would be what the loading screen's own SetState closes, leaving the loading screen below.
TEST_F(ScreensTest, AToolOwnedAtStartUpIsAnnouncedOverTheTitleNotTheLoadingScreen) {
    BootToMainScene();
    // A tool counts as owned when the pref under its own name is 1. It is set after booting but
    // while the loading screen is still up, well before the title.
    prefs.SetInt(Gameplay::GameConfig::upgradesConfig->toolsDetails[0]->toolName, 1);
    Seconds(14);
    EXPECT_EQ(Stack(), std::vector<std::string>{"LoadingState"});
    // This key marks a tool as announced, so its absence shows the announcement is still to come
    // and was not lost behind the loading screen.
    EXPECT_FALSE(prefs.HasKey("tool.spawned.0"));
    // Passes the 15 s mark: the title replaces the loading screen first, and the popup then opens
    // over it.
    Seconds(1.5);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"TitleState", "GenericPopupState"}));
    EXPECT_EQ(prefs.GetInt("tool.spawned.0"), 1);
}

TEST_F(ScreensTest, APopupHidesTheTopBarAndClosingItRestoresTheScreensOwn) {
    BootToMainScene();
    AddTestScreens();
    machine()->SetState<HubScreen>();
    // A change of state reaches the shared UI over the following frames, so the bar is checked
    // after two of them.
    Frames(2);
    auto* bar = common()->topBar();
    auto* controller = common()->topBarController();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(controller->addCoinsGO->activeSelf());
    EXPECT_FALSE(controller->timerGO->activeSelf());

    machine()->PushState<PopupScreen>();
    Frames(2);
    EXPECT_FALSE(bar->activeSelf()) << "a popup's default top bar is hidden";
    // Both shared backgrounds are shown for the popup: the overlay lies beneath the background.
    auto* bg = common()->background();
    auto* overlay = common()->backgroundOverlay();
    EXPECT_TRUE(bg->activeSelf());
    // Siblings with a lower index are drawn first, so a smaller index means lying underneath.
    EXPECT_LT(overlay->transform()->GetSiblingIndex(), bg->transform()->GetSiblingIndex());

    machine()->PopState();
    Frames(2);
    EXPECT_TRUE(bar->activeSelf());
    // Being the last child puts the bar above the screens; it has to be moved there again after
    // other children were added to the canvas.
    EXPECT_EQ(bar->transform()->GetSiblingIndex(), canvas()->childCount() - 1) << "the top bar is last";
    controller->backButton->Press();
    auto* hub = dynamic_cast<HubScreen*>(machine()->current());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->backPresses, 1) << "the screen's own back callback came back with it";
}

TEST_F(ScreensTest, NewScreensGoJustBelowTheTopBar) {
    BootToMainScene();
    AddTestScreens();
    machine()->SetState<HubScreen>();
    Frames(2);
    machine()->PushState<PopupScreen>();
    Frames(1);
    auto* popup = dynamic_cast<PopupScreen*>(machine()->current());
    ASSERT_NE(popup, nullptr);
    int bar = common()->topBar()->transform()->GetSiblingIndex();
    // A smaller index is drawn earlier, so with the bar at 5 the popup must be at 4 or less. At 0
    // there is no smaller index, so the limit then becomes 1.
    EXPECT_LT(popup->instantiatedTemplate()->transform()->GetSiblingIndex(), bar + (bar == 0 ? 1 : 0));
}

TEST_F(ScreensTest, TopBarModesShowTheirGroups) {
    BootToMainScene();
    auto* controller = common()->topBarController();
    struct Case {
        Mode mode;
        bool back, coins, timer;
    };
    // Calls the controller directly, with no screen involved. The modes run in sequence on one
    // controller, so each row also checks that groups shown by the row before are hidden again.
    for (auto c : {Case{Mode::Back, true, false, false}, Case{Mode::BackAndCoins, true, true, false},
                   Case{Mode::BackAndTimer, true, false, true}, Case{Mode::All, true, true, true},
                   Case{Mode::Hidden, false, false, false}, Case{Mode::Coins, false, true, false}}) {
        controller->RefreshButtons(c.mode, nullptr);
        EXPECT_EQ(controller->backButton->gameObject()->activeSelf(), c.back) << int(c.mode);
        EXPECT_EQ(controller->addCoinsGO->activeSelf(), c.coins) << int(c.mode);
        EXPECT_EQ(controller->timerGO->activeSelf(), c.timer) << int(c.mode);
    }
}

TEST_F(ScreensTest, AddCoinsTwiceOpensOneWatchAdsPopup) {
    BootToMainScene();
    AddTestScreens();
    machine()->SetState<HubScreen>();
    Frames(2);
    auto* controller = common()->topBarController();
    controller->addCoinsButton->Press();
    // No frame runs between the two presses, so the first press itself must block the second;
    // waiting for a refresh would open two popups.
    controller->addCoinsButton->Press();
    Frames(2);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HubScreen", "WatchXAdsPopUpState"}))
        << "the button is not clickable until the next refresh";
    // A refresh normally makes the button clickable again, but not while the popup it opens is
    // current.
    controller->RefreshButtons(Mode::BackAndCoins, nullptr);
    EXPECT_FALSE(controller->addCoinsButton->interactable()) << "still not while the popup is current";
    machine()->PopState();
    // Nothing calls RefreshButtons here: closing the popup must lead to the refresh by itself.
    Frames(2);
    EXPECT_TRUE(controller->addCoinsButton->interactable());
}

TEST_F(ScreensTest, TheJobTimerShowsWholeSecondsAndFailsTheJobOnce) {
    BootToMainScene();
    AddTestScreens();
    auto* controller = common()->topBarController();
    controller->SetTime(600);
    EXPECT_EQ(controller->timer->text(), "10:00");
    // 0.8 s below the shown 600, so the text stays. The next value is 1.1 s below it, and 598.9 is
    // cut down to 598, which is 9 minutes 58.
    controller->SetTime(599.2f);
    EXPECT_EQ(controller->timer->text(), "10:00") << "changes only after more than a second";
    controller->SetTime(598.9f);
    EXPECT_EQ(controller->timer->text(), "09:58");

    auto job = std::make_shared<Gameplay::Job>();
    job->timeLimitInSeconds = 1;
    // With a limit of 1 s and a start 2 s ago, the job is a second overdue at the first check.
    job->jobsStartTime = eng::Time::time() - 2;  // already over
    Gameplay::GlobalData::currentJob = job;
    machine()->SetState<JobScreen>();
    // The extra frames give a second failure the chance to show up; a single stack entry proves it
    // did not.
    Frames(3);
    EXPECT_EQ(Stack(), std::vector<std::string>{"FailureState"}) << "the failure screen replaced the job's";
}

// In a job's last half minute the timer is red and beats; with more time left it is calm again.
TEST_F(ScreensTest, TheJobTimerTurnsRedAndPulsesInTheLastThirtySeconds) {
    BootToMainScene();
    AddTestScreens();
    auto job = std::make_shared<Gameplay::Job>();
    // The test keeps its pointer to this shared job and moves jobsStartTime later, which changes
    // the time left without waiting for it.
    job->timeLimitInSeconds = 600;
    job->jobsStartTime = eng::Time::time();
    Gameplay::GlobalData::currentJob = job;
    machine()->SetState<JobScreen>();
    Frames(3);
    auto* controller = common()->topBarController();
    // Read while nearly 600 s are left, so it is the normal colour the later checks compare with.
    const eng::vec4 calm = controller->timer->color;
    // Takes the largest scale over 40 frames, two thirds of a second, because a single frame could
    // fall where the beat is at rest.
    auto widestBeat = [&] {
        float widest = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            widest = std::max(widest, controller->timerGO->transform()->localScale().x);
        }
        return widest;
    };
    // Started 569 s ago, so 31 s are left and still over 30 after one more frame. The next step
    // leaves 29.5, just under the limit.
    job->jobsStartTime = eng::Time::time() - (600 - 31);  // 31 s left
    Frames(1);
    EXPECT_FALSE(controller->urgent());
    EXPECT_EQ(controller->timer->color, calm);
    job->jobsStartTime = eng::Time::time() - (600 - 29.5f);
    Frames(1);
    EXPECT_TRUE(controller->urgent());
    EXPECT_EQ(controller->timer->color, TopBarController::URGENT_COLOR);
    EXPECT_GT(widestBeat(), 1.05f) << "the timer beats";
    job->jobsStartTime = eng::Time::time() - 100;  // time added back: calm again
    Frames(2);
    EXPECT_FALSE(controller->urgent());
    EXPECT_EQ(controller->timer->color, calm);
    // The scale must return to 1 exactly, or the timer would stay frozen at whatever size the beat
    // had reached.
    EXPECT_FLOAT_EQ(controller->timerGO->transform()->localScale().x, 1);
}

TEST_F(ScreensTest, ToolsAreAnnouncedOnceEachInListOrderAndNotDuringJobs) {
    BootToMainScene();
    AddTestScreens();
    const auto& tools = Gameplay::GameConfig::upgradesConfig->toolsDetails;
    // Two tools are used and a third is checked as not owned, so the list must hold at least
    // three.
    ASSERT_GE(tools.size(), 3u);
    // Owning the second tool alone is not enough: announcements follow the list's order and stop
    // at the first tool not owned.
    prefs.SetInt(tools[1]->toolName, 1);
    machine()->SetState<HubScreen>();
    Frames(3);
    EXPECT_EQ(Stack(), std::vector<std::string>{"HubScreen"}) << "the second tool waits for the first";
    prefs.SetInt(tools[0]->toolName, 1);
    machine()->SetState<JobScreen>();
    Frames(3);
    EXPECT_EQ(Stack(), std::vector<std::string>{"JobScreen"}) << "nothing is announced during a job";
    machine()->SetState<HubScreen>();
    Frames(3);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HubScreen", "GenericPopupState"}));
    EXPECT_EQ(prefs.GetInt("tool.spawned.0"), 1);
    // Both tools are marked at once although one popup is open, so the second announcement is
    // queued and must not depend on its key being absent.
    EXPECT_EQ(prefs.GetInt("tool.spawned.1"), 1) << "marked while the first announcement is open";
    machine()->PopState();
    Frames(3);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HubScreen", "GenericPopupState"}))
        << "the second announcement follows once the first is closed";
    machine()->PopState();
    Frames(5);
    EXPECT_EQ(Stack(), std::vector<std::string>{"HubScreen"}) << "never twice";
    EXPECT_FALSE(prefs.HasKey("tool.spawned.2"));
}

TEST_F(ScreensTest, TitleAsksForItsInterstitialOncePerSession) {
    BootToMainScene();
    auto* model = Manager::Get<ModelManager>();
    // No minimum number of sessions and a probability of 1 take chance out of the test, leaving
    // the once-per-session rule as what decides.
    model->settings()->SetInt("ad.title.minsessions", 0);
    model->settings()->SetFloat("ad.title.probability", 1);
    // Looks the title up on each call, and gives null when another state is current.
    auto title = [&] { return dynamic_cast<TitleState*>(machine()->current()); };
    machine()->SetState<TitleState>();
    Frames(2);
    ASSERT_NE(title(), nullptr);
    EXPECT_TRUE(title()->shownInterstitial);
    AddTestScreens();
    machine()->SetState<HubScreen>();
    Frames(2);
    machine()->SetState<TitleState>();
    Frames(2);
    EXPECT_FALSE(title()->shownInterstitial) << "returning to the title in the same session asks nothing";
    // The mark's key ends in the session number, so raising that number below leads to a key not
    // yet set and the title asks again.
    EXPECT_EQ(prefs.GetInt("shown.title.ad.1"), 1);

    Common::PlayerSession::IncrementSessionNo();  // as a restart would
    machine()->SetState<HubScreen>();
    Frames(2);
    machine()->SetState<TitleState>();
    Frames(2);
    EXPECT_TRUE(title()->shownInterstitial);
}

TEST_F(ScreensTest, TitleHidesDisabledGroupsAndStartLoadsTheGarage) {
    BootToMainScene();
    auto* model = Manager::Get<ModelManager>();
    // The settings go in before the title opens, because it decides on its groups as it opens. One
    // is set as a bool and the other as the integer 1, and both must be understood.
    model->settings()->SetBool("seeothergames.enabled", false);
    model->settings()->SetInt("leaderboards.enabled", 1);
    // Garage number 1 makes the start button load the scene named Garage1.
    Gameplay::GlobalData::SetCurrentGarage(1);
    machine()->SetState<TitleState>();
    Frames(2);
    auto* ui = dynamic_cast<TitleState*>(machine()->current())->connector();
    EXPECT_FALSE(ui->seeOtherGamesGO->activeSelf());
    EXPECT_TRUE(ui->leaderboardsGO->activeSelf());
    ui->startButton->Press();
    Frames(3);
    EXPECT_TRUE(eng::SceneManager::GetSceneByName("Garage1").IsValid()) << "the player's garage is loaded";
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GarageState", "ChooseJobState"}))
        << "the hub with the job list on top";
}
}  // namespace
