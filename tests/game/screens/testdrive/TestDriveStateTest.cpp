// The test-drive screens on the real game: the popup's payment, the drive on the track with the
// odometer, the way out through the results or the leave popup, and what the drive leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/PricingModule.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/testdrive/DoWhenGroundAvaible.h"
#include "game/screens/testdrive/TestDrivePopupState.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/SteeringWheel180.h"

using namespace Common::Managers;
using Gameplay::GlobalData;

namespace {

// Boots the real game afresh for each test and steps it by hand: a test sets a state or calls a
// screen's handler, lets frames pass with Frames, then reads the state machine's stack, the coins
// or the car. The clock is virtual at 1/60 s a frame, so frame counts stand for game time, 60 to
// the second, however fast the machine runs. The runtime works on the fixture's own prefs and
// physics, which have to outlive it.
class TestDriveStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime =
            std::make_unique<eng::Runtime>(eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60});
        runtime->SetService<eng::Prefs>(&prefs);
        runtime->AddSubsystem(&physics);
        content::RegisterAll();
        eng::SceneManager::LoadScene(content::FirstScene());
        // The scene gets three frames to come up before a test asks for its managers or screens.
        Frames(3);
        GlobalData::SetCurrentCar(1);
    }
    void TearDown() override { runtime.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }
    StateMachineManager* machine() { return Manager::Get<StateMachineManager>(); }
    // Names run from the bottom of the stack to the top, so a popup comes after the screen it
    // covers. typeid on the dereferenced pointer gives the concrete screen's type, not State.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (State* s : machine()->stack()) names.push_back(eng::ShortTypeName(typeid(*s)));
        return names;
    }
    // A count instead of a yes or no, so that results pushed twice show up as 2.
    int ResultsOnStack() {
        auto names = Stack();
        return static_cast<int>(std::count(names.begin(), names.end(), "AnalysisResultsState"));
    }
    // Searches the live objects, not the stack: a screen found here need not be on top, which is
    // why tests compare it with current() where that matters.
    template <class S>
    S* Screen() {
        return eng::FindObjectOfType<S>();
    }
    // Press and release carry the same pointer id, so the release belongs to the finger that
    // pressed.
    static void Hold(GameUI::SimpleRepeatButton* button, bool down) {
        eng::PointerEventData e;
        e.pointerId = 7;
        if (down)
            button->OnPointerDown(e);
        else
            button->OnPointerUp(e);
    }
    // The check is an EXPECT because gtest's ASSERT cannot be used in a function that returns a
    // value. A failure here therefore does not stop the test, and the result can still be null.
    TestDriveState* StartDrive() {
        machine()->SetState<TestDriveState>();
        Frames(2);
        auto* drive = Screen<TestDriveState>();
        EXPECT_EQ(machine()->current(), drive);
        return drive;
    }

    // Declared before the runtime, so that even without TearDown they would be destroyed after it.
    eng::Prefs prefs{""};
    eng::PhysicsWorld physics;
    std::unique_ptr<eng::Runtime> runtime;
};

// The drive's car hangs without gravity until the ray below it finds ground within 100 units; then
// the action runs once and the component goes.
TEST_F(TestDriveStateTest, ActsOnceTheGroundIsBelow) {
    auto* hanging = eng::GameObject::Create("Hanging");
    hanging->transform()->SetPosition({5000, 50, 5000});
    int ran = 0;
    Gameplay::DoWhenGroundAvaible::Add(hanging, [&] { ++ran; });
    Frames(5);
    EXPECT_EQ(ran, 0);
    auto* ground = eng::GameObject::Create("Ground");
    ground->transform()->SetPosition({5000, -60, 5000});
    ground->AddComponent<eng::BoxCollider>()->SetSize({10, 1, 10});
    Frames(2);
    EXPECT_EQ(ran, 0) << "110 units below is out of reach";
    auto* near = eng::GameObject::Create("Near");
    // From 50 down to -30 is 80 units, inside the reach of 100.
    near->transform()->SetPosition({5000, -30, 5000});
    near->AddComponent<eng::BoxCollider>()->SetSize({10, 1, 10});
    Frames(3);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(hanging->GetComponent<Gameplay::DoWhenGroundAvaible>(), nullptr);
    // The ground is still below during these frames, so an action that repeated would be counted
    // again.
    Frames(3);
    EXPECT_EQ(ran, 1);
}

TEST_F(TestDriveStateTest, DistanceTextRoundsHalvesToEvenAndShowsTheTarget) {
    struct Case {
        float distance;
        const char* text;
    };
    // 2.5 is the telling case: rounding halves up would give 3, while 3.5 gives 4 either way.
    // 999.6 shows that the text can read 1000 slightly before the target is reached.
    for (auto c : {Case{0, "Distance 0/1000"}, Case{2.5f, "Distance 2/1000"}, Case{3.5f, "Distance 4/1000"},
                   Case{999.6f, "Distance 1000/1000"}}) {
        EXPECT_EQ(TestDriveStateConnector::DistanceText("distance", c.distance, 1000), c.text);
    }
    EXPECT_EQ(TestDriveStateConnector::DistanceText("距离", 12.2f, 1500), "距离 12/1500");
}

// Driving in circles on full lock: the odometer sums the path, the text follows each further unit,
// and the drive ends with the results in the frame the path reaches the target.
TEST_F(TestDriveStateTest, CirclesCountUntilTheTargetThenTheResults) {
    auto* drive = StartDrive();
    ASSERT_NE(drive, nullptr);
    ASSERT_NE(drive->car(), nullptr);
    ASSERT_NE(drive->testWorld(), nullptr);
    ASSERT_NE(drive->cam(), nullptr);
    EXPECT_EQ(drive->maxDistance, 1000);
    auto* ui = drive->connector();
    EXPECT_EQ(ui->distanceText->text(), "距离 0/1000");

    Frames(120);  // hangs until the ground is found, then settles
    auto* controller = drive->car()->GetComponent<Gameplay::CarController>();
    ASSERT_TRUE(controller->Driving);
    const eng::vec3 start = drive->car()->transform()->position();
    // A finger resting on the wheel turned a quarter to the right; the gas held below 36 km/h.
    Hold(ui->steeringWheel.Get(), true);
    controller->steeringWheel->rotating = true;
    controller->steeringWheel->SetPictureAngle(270);
    controller->steeringWheel->currentTargetWheelAngle = 270;
    // Set last and equal to the present touch angle, so there is no finger movement between the
    // two and the wheel stays at 270.
    controller->steeringWheel->lastTouchAngle = controller->steeringWheel->TouchAngle();

    float farthest = 0;
    int frames = 0;
    std::string lastText = ui->distanceText->text();
    int textChanges = 0;
    // The cap is 400 s of game time. At 36 km/h, or 10 m/s, 1000 m take about 100 s, so only a
    // drive that fails to end gets there, and the check after the loop reports it.
    while (ResultsOnStack() == 0 && frames++ < 60 * 400) {
        const bool gas = controller->Speed < 36;
        // Touches the pedal only when its state has to change, so a held pedal is not pressed anew
        // each frame.
        if (gas != ui->gasPedal->pressed) Hold(ui->gasPedal.Get(), gas);
        Frames(1);
        // Straight-line distance from the start, unlike the odometer: 1000 driven while staying
        // within 200 proves that the path is summed.
        farthest = std::max(farthest, glm::length(drive->car()->transform()->position() - start));
        if (ui->distanceText->text() != lastText) {
            lastText = ui->distanceText->text();
            ++textChanges;
        }
    }
    ASSERT_EQ(ResultsOnStack(), 1) << "after " << frames << " frames, distance " << drive->distance;
    EXPECT_GE(drive->distance, 1000);
    // At about 10 m/s a frame covers some 0.17 m, so even one unit of overshoot would mean several
    // frames too many.
    EXPECT_LT(drive->distance, 1001) << "ends in the frame the target is reached";
    EXPECT_LT(farthest, 200) << "the car went round in circles";
    // A text that followed only every second unit would change about 500 times.
    EXPECT_GT(textChanges, 800);
    EXPECT_LE(textChanges, 1000) << "at most once per unit driven";
    EXPECT_GT(drive->car()->transform()->up().y, 0.9f) << "on its wheels";
    Frames(30);
    EXPECT_EQ(ResultsOnStack(), 1) << "pushed once";
}

// A car left standing on the track adds nothing to the odometer.
TEST_F(TestDriveStateTest, TheOdometerStandsStillWhileTheCarStands) {
    auto* drive = StartDrive();
    ASSERT_NE(drive, nullptr);
    // The baseline is taken after the drop, so movement while settling does not count as driving.
    Frames(180);  // found the ground and settled on its wheels
    const float before = drive->distance;
    Frames(60 * 10);
    EXPECT_LT(drive->distance - before, 0.01f) << "metres in 10 s";
    // The text shows the whole distance, settling included, so that must round to 0 as well.
    EXPECT_EQ(drive->connector()->distanceText->text(), "距离 0/1000");
}

TEST_F(TestDriveStateTest, LeavingAsksFirstAndFinishingRemovesTrackCarAndCamera) {
    auto* drive = StartDrive();
    drive->OnBack();
    Frames(1);
    ASSERT_EQ(Stack(), (std::vector<std::string>{"TestDriveState", "GenericPopupState"}));
    auto* question = Screen<GenericPopupState>()->connector();
    EXPECT_EQ(question->message->translationKey, "testdrive.leave");
    EXPECT_EQ(question->message->defaultText, "你确定要离开吗?");
    EXPECT_TRUE(question->leftButton->gameObject()->activeSelf());
    EXPECT_EQ(question->leftButtonText->translationKey, "cancel");
    EXPECT_EQ(question->rightButtonText->translationKey, "ok");
    question->leftButton->Press();
    Frames(1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"TestDriveState"}) << "cancel keeps driving";
    drive->OnBack();
    Frames(1);
    Screen<GenericPopupState>()->connector()->rightButton->Press();
    Frames(1);
    // Back down to the repair overview, which this fixture does not open: nothing is left above it.
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(ResultsOnStack(), 0) << "leaving does not analyse";

    // Handles turn false once their object is destroyed, where raw pointers would dangle. They are
    // taken before the next SetState, which is what clears the drive's objects away.
    eng::Handle<eng::GameObject> car = drive->car(), world = drive->testWorld(), cam = drive->cam();
    machine()->SetState<TestDrivePopupState>();
    Frames(2);
    EXPECT_FALSE(car);
    EXPECT_FALSE(world);
    EXPECT_FALSE(cam);
}

TEST_F(TestDriveStateTest, AnalysisWithExactlyEnoughCoinsLeavesZero) {
    // Read from the pricing module, so the test holds whatever the price is set to.
    const int price = Manager::Get<ModelManager>()->pricing->AnalizePrice();
    machine()->SetState<TestDrivePopupState>();
    Frames(2);
    auto* popup = Screen<TestDrivePopupState>();
    ASSERT_EQ(machine()->current(), popup);
    EXPECT_EQ(popup->analizePrice, price);
    auto* label = popup->connector()->analysisButtonText->GetComponent<eng::Text>();
    EXPECT_NE(label->text().find(std::to_string(price)), std::string::npos) << label->text();

    GlobalData::SetCoins(price);
    popup->OnAnalysis();
    // Checked before any frame runs: the charge happens within the call, while the results screen
    // is looked for a frame later.
    EXPECT_EQ(GlobalData::coins(), 0);
    Frames(1);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"TestDrivePopupState", "AnalysisResultsState"}));
}

TEST_F(TestDriveStateTest, ShortOfCoinsTheAdComesFirstThenTheFullPrice) {
    const int price = Manager::Get<ModelManager>()->pricing->AnalizePrice();
    machine()->SetState<TestDrivePopupState>();
    Frames(2);
    auto* popup = Screen<TestDrivePopupState>();
    // One coin short is the smallest shortfall, the other side of the exact-price case.
    GlobalData::SetCoins(price - 1);
    popup->OnAnalysis();
    Frames(1);
    EXPECT_EQ(GlobalData::coins(), price - 1) << "nothing charged before the ad";
    ASSERT_EQ(Stack(), (std::vector<std::string>{"TestDrivePopupState", "WatchXAdsPopUpState"}));
    auto* ads = Screen<WatchXAdsPopUpState>();
    // Read before the reward is granted, since the popup leaves the stack with it.
    const int reward = ads->coins();
    // Stands for an ad watched to the end; none is played.
    ads->OnRewarded("");
    Frames(1);
    // The reward is added first and the full price taken after it. With a price of 50 and a reward
    // of 100, 49 coins become 149, then 99.
    EXPECT_EQ(GlobalData::coins(), price - 1 + reward - price);
    // The results take the ad popup's place instead of lying on top of it.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"TestDrivePopupState", "AnalysisResultsState"}));
}

}  // namespace
