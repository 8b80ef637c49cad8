// The test drive on the circuit as a player drives it, with real fingers on the pedals and the wheel:
// the test distance within the tutorial job's clock, a lost car put back on the road, and the car at
// rest on the road behind the results.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>

#include "content/Content.h"
#include "content/track/TestTrackGenerator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/screens/testdrive/CarRecovery.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/screens/testdrive/TestWorldConfig.h"
#include "game/screens/workshop/AnalysisResultsState.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "game/vehicle/CarController.h"

using namespace Common::Managers;
using Gameplay::CarRecovery;
using Gameplay::GlobalData;

namespace {

class DriveOnCircuit : public ::testing::Test {
protected:
    virtual int CarModel() const { return 1; }
    void SetUp() override {
        eng::Input::Reset();
        runtime =
            std::make_unique<eng::Runtime>(eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60});
        runtime->SetService<eng::Prefs>(&prefs);
        runtime->AddSubsystem(&input);
        runtime->AddSubsystem(&physics);
        content::RegisterAll();
        eng::SceneManager::LoadScene(content::FirstScene());
        Frames(3);
        GlobalData::SetCurrentCar(CarModel());
        Manager::Get<StateMachineManager>()->SetState<TestDriveState>();
        Frames(2);
        drive = eng::FindObjectOfType<TestDriveState>();
        ASSERT_NE(drive, nullptr);
        ASSERT_NE(drive->car(), nullptr);
        controller = drive->car()->GetComponent<Gameplay::CarController>();
        body = drive->car()->GetComponent<eng::Rigidbody>();
        world = drive->testWorld()->GetComponent<Gameplay::TestWorldConfig>();
        Frames(120);  // found the ground and settled
    }
    void TearDown() override {
        runtime.reset();
        eng::Input::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }
    static eng::vec2 Centre(GameUI::SimpleRepeatButton* button) {
        return button->rectTransform()->screenRect().center();
    }
    // How many results screens the drive has pushed.
    static int ResultsPushed() {
        int count = 0;
        for (State* s : Manager::Get<StateMachineManager>()->stack())
            if (dynamic_cast<AnalysisResultsState*>(s) != nullptr) ++count;
        return count;
    }
    eng::vec3 CarPosition() const { return drive->car()->transform()->position(); }
    // The road's nearest place to the car, in world coordinates.
    Gameplay::RoadLine::Place Nearest() const {
        const eng::Transform* frame = drive->testWorld()->transform();
        auto place = world->road.Nearest(frame->InverseTransformPoint(CarPosition()));
        place.position = frame->TransformPoint(place.position);
        place.forward = frame->TransformDirection(place.forward);
        return place;
    }

    eng::Prefs prefs{""};
    eng::InputSystem input;
    eng::PhysicsWorld physics;
    std::unique_ptr<eng::Runtime> runtime;
    TestDriveState* drive = nullptr;
    Gameplay::CarController* controller = nullptr;
    eng::Rigidbody* body = nullptr;
    Gameplay::TestWorldConfig* world = nullptr;
};

class CircuitDriveTest : public DriveOnCircuit, public ::testing::WithParamInterface<int> {
protected:
    int CarModel() const override { return GetParam(); }
};

// A player's thumbs: one holds the gas, the other drags sideways on the wheel toward the road a few
// car lengths ahead (steering harder the further that point lies to the side); stuck for a second
// with the gas held, the player lets go, backs out on the brake for two seconds and drives on.
class Player {
public:
    static constexpr int GAS_FINGER = 1, WHEEL_FINGER = 2, BRAKE_FINGER = 3;

    explicit Player(TestDriveStateConnector& ui) : ui(ui) {
        gasAt = ui.gasPedal->rectTransform()->screenRect().center();
        brakeAt = ui.brakePedal->rectTransform()->screenRect().center();
        const eng::UiRect wheel = ui.steeringWheel->rectTransform()->screenRect();
        wheelAt = wheel.center() - eng::vec2(0, wheel.height * 0.25f);  // the lower half: a sideways drag
        wheelReach = wheel.width * 0.45f;
        eng::Input::InjectTouch(GAS_FINGER, eng::TouchPhase::Began, gasAt);
        eng::Input::InjectTouch(WHEEL_FINGER, eng::TouchPhase::Began, wheelAt);
        finger = wheelAt;
    }

    // Where the thumbs go this frame, from what the player sees.
    void Look(const eng::vec3& position, const eng::vec3& forward, const Gameplay::RoadLine& road,
              float speed, float now) {
        if (slowSince < 0) slowSince = now;
        if (reversingUntil > now) return;
        if (reversingUntil > 0) {  // done backing out: the gas again
            reversingUntil = 0;
            eng::Input::InjectTouch(BRAKE_FINGER, eng::TouchPhase::Ended, brakeAt);
            eng::Input::InjectTouch(GAS_FINGER, eng::TouchPhase::Began, gasAt);
            slowSince = now;
        }
        if (speed > 1) slowSince = now;
        if (now - slowSince > 1) {
            eng::Input::InjectTouch(GAS_FINGER, eng::TouchPhase::Ended, gasAt);
            eng::Input::InjectTouch(BRAKE_FINGER, eng::TouchPhase::Began, brakeAt);
            reversingUntil = now + 2;
            ++backOuts;
            Steer(0);
            return;
        }
        // A point on the road about 14 units ahead of the car's nearest place.
        auto place = road.Nearest(position);
        const auto& points = road.Points();
        eng::vec3 target = place.position;
        float ahead = 14;
        std::size_t i = place.segment;
        while (ahead > 0) {
            const eng::vec3 next = points[(i + 1) % points.size()];
            const float step = glm::length(next - target);
            if (step >= ahead) {
                target += (next - target) * (ahead / step);
                break;
            }
            ahead -= step;
            target = next;
            i = (i + 1) % points.size();
        }
        const float want = std::atan2(target.x - position.x, target.z - position.z);
        const float heading = std::atan2(forward.x, forward.z);
        const float turn = eng::DeltaAngle(heading * 57.29578f, want * 57.29578f);  // + is to the right
        // Full lock is 30 degrees of the front wheels; steer in proportion to the bearing.
        Steer(glm::clamp(turn / 30.0f, -1.0f, 1.0f));
    }

    int backOuts = 0;

private:
    // -1..1: the thumb's place on the wheel, right for a right turn.
    void Steer(float amount) {
        const eng::vec2 to = wheelAt + eng::vec2(amount * wheelReach, 0);
        if (glm::length(to - finger) < 0.5f) return;
        finger = to;
        eng::Input::InjectTouch(WHEEL_FINGER, eng::TouchPhase::Moved, finger);
    }

    TestDriveStateConnector& ui;
    eng::vec2 gasAt, brakeAt, wheelAt, finger;
    float wheelReach = 0;
    float slowSince = -1, reversingUntil = 0;
};

// Every car model: holding the gas and following the road, the player covers the test distance in
// well under half the shortest clock the tutorial job can have, at the top speed on the straights,
// without leaving the road in the bends.
TEST_P(CircuitDriveTest, APlayerFollowingTheRoadFinishesWellInsideTheTutorialClock) {
    auto* balance = Manager::Get<ModelManager>()->jobsBalance;
    const float shortestClock = balance->MinTime() * (1 - balance->PercentTimeDeviation() / 100.0f);
    Player player(*drive->connector());
    const float start = eng::Time::time();
    int fastest = 0;
    float worstOffRoad = 0;
    while (ResultsPushed() == 0 && eng::Time::time() - start < shortestClock) {
        const eng::Transform* frame = drive->testWorld()->transform();
        player.Look(frame->InverseTransformPoint(CarPosition()),
                    frame->InverseTransformDirection(drive->car()->transform()->forward()), world->road,
                    glm::length(body->velocity()), eng::Time::time());
        Frames(1);
        fastest = std::max(fastest, controller->Speed);
        worstOffRoad = std::max(worstOffRoad, glm::length(Nearest().position - CarPosition()));
    }
    const float seconds = eng::Time::time() - start;
    std::cout << "car " << GetParam() << ": test distance " << drive->maxDistance << " in " << seconds
              << " s of a " << shortestClock << " s clock; top " << fastest
              << " km/h; farthest off the centre line " << worstOffRoad << "; back-outs " << player.backOuts
              << ", put back " << drive->resets << "\n";
    ASSERT_EQ(ResultsPushed(), 1) << "distance " << drive->distance << " after " << seconds << " s";
    EXPECT_LT(seconds, shortestClock / 2);
    EXPECT_GE(fastest, static_cast<int>(controller->TopSpeed) - 8) << "reaches about the top speed";
    EXPECT_LE(fastest, static_cast<int>(controller->TopSpeed) + 2) << "and no more";
    EXPECT_EQ(drive->resets, 0) << "a player following the road is never lost";
    EXPECT_LT(worstOffRoad, content::TestTrackGenerator::ROAD_WIDTH / 2 + 1)
        << "at the top speed every bend can be taken on the road, kerbs included";

    // Behind the results the car comes to rest on the road, still the camera's target.
    Frames(60 * 4);
    EXPECT_LT(glm::length(body->velocity()), 0.2f);
    EXPECT_LT(glm::length(Nearest().position - CarPosition()), content::TestTrackGenerator::ROAD_WIDTH / 2);
}

// The rule's clock: stuck (a pedal held, hardly moving) or tipped (on the side or roof) for three
// seconds; moving on its wheels starts it again, letting go of the pedals while standing pauses it.
TEST(CarRecoveryRule, DueAfterThreeUnbrokenSeconds) {
    struct Look {
        float now;
        bool pedal;
        float speed, up;
        bool due;
    };
    struct Case {
        const char* name;
        std::vector<Look> looks;
    };
    const Case cases[] = {
        {"stuck", {{10, true, 0.1f, 1, false}, {12.9f, true, 0.2f, 1, false}, {13, true, 0, 1, true}}},
        {"upside down", {{10, false, 0, -1, false}, {12.9f, false, 0, -1, false}, {13, false, 0, -1, true}}},
        {"on its side", {{10, false, 0, 0.1f, false}, {13.1f, false, 0, 0.1f, true}}},
        {"stuck, then tipped",
         {{10, true, 0, 1, false}, {11.5f, true, 0, -0.5f, false}, {13, false, 0, -1, true}}},
        {"moved in between",
         {{10, true, 0, 1, false},
          {11, true, 2, 1, false},
          {13.5f, true, 0, 1, false},
          {16.4f, true, 0, 1, false},
          {16.5f, true, 0, 1, true}}},
        {"pedal let go a moment",
         {{10, true, 0, 1, false},
          {11.5f, true, 0, 1, false},
          {11.8f, false, 0, 1, false},
          {12, true, 0, 1, false},
          {13.4f, true, 0, 1, false},
          {13.6f, true, 0, 1, true}}},
        {"standing, no pedal", {{10, false, 0, 1, false}, {20, false, 0, 1, false}}},
        {"slow but moving",
         {{10, true, CarRecovery::STUCK_SPEED + 0.05f, 1, false}, {20, true, 0.4f, 1, false}}},
        {"leaning, not tipped", {{10, false, 0, 0.5f, false}, {20, false, 0, 0.5f, false}}},
    };
    for (const auto& c : cases) {
        CarRecovery rule;
        for (const auto& l : c.looks)
            EXPECT_EQ(rule.Due(l.now, l.pedal, l.speed, l.up), l.due) << c.name << " at " << l.now;
    }
}

// A lost car on the real circuit: put back on the road where it is nearest, facing along it.
class LostCarTest : public DriveOnCircuit {
protected:
    // Moves the car to a pose at rest (position in the track's coordinates).
    void Place(const eng::vec3& local, const eng::quat& rotation) {
        const eng::Transform* frame = drive->testWorld()->transform();
        drive->car()->transform()->SetPositionAndRotation(frame->TransformPoint(local),
                                                          frame->rotation() * rotation);
        body->SetVelocity(eng::vec3(0));
        body->SetAngularVelocity(eng::vec3(0));
    }
    void RunFor(float seconds) {
        const float until = eng::Time::time() + seconds;
        while (eng::Time::time() < until) Frames(1);
    }
    // The road point nearest to the car now, and the road's direction there, in world coordinates.
    void ExpectPutBackAt(const Gameplay::RoadLine::Place& place) {
        const eng::vec3 p = CarPosition();
        EXPECT_LT(glm::length(eng::vec2(p.x, p.z) - eng::vec2(place.position.x, place.position.z)), 0.3f)
            << "on the centre line";
        EXPECT_GT(glm::dot(drive->car()->transform()->forward(), place.forward), 0.99f) << "facing along it";
        EXPECT_GT(drive->car()->transform()->up().y, 0.99f) << "on its wheels";
    }
    void Hold(GameUI::SimpleRepeatButton* pedal, bool down, int finger) {
        eng::Input::InjectTouch(finger, down ? eng::TouchPhase::Began : eng::TouchPhase::Ended,
                                Centre(pedal));
    }
};

// Upside down in the grass beside a bend: left alone for 2.9 s, put back at 3 s. The jump back adds
// nothing to the odometer.
TEST_F(LostCarTest, UpsideDownForThreeSecondsIsPutBackOnTheNearestRoadPoint) {
    const auto& points = world->road.Points();
    const eng::vec3 a = points[points.size() / 3], b = points[points.size() / 3 + 1];
    const eng::vec3 across = glm::normalize(glm::cross(b - a, eng::vec3(0, 1, 0)));
    Place(a + across * 15.0f + eng::vec3(0, 0.8f, 0), eng::AngleAxis(180, eng::vec3(0, 0, 1)));
    Frames(1);
    const Gameplay::RoadLine::Place expected = Nearest();
    const float odometer = drive->distance;
    const float flipped = eng::Time::time();
    while (eng::Time::time() < flipped + 2.9f) Frames(1);
    EXPECT_EQ(drive->resets, 0) << "not yet at 2.9 s";
    EXPECT_GT(glm::length(Nearest().position - CarPosition()), 10.0f);
    while (drive->resets == 0 && eng::Time::time() < flipped + 3.2f) Frames(1);
    ASSERT_EQ(drive->resets, 1);
    EXPECT_NEAR(eng::Time::time() - flipped, 3.0f, 0.05f);
    EXPECT_LT(drive->distance - odometer, 2.0f) << "the put-back is not driven";
    RunFor(1.5f);  // settles on its wheels
    ExpectPutBackAt(expected);
    EXPECT_EQ(drive->resets, 1);
}

// Driven into the fence with the gas held: stuck once it stands, put back three seconds later. A
// player who backs out in time keeps the car where it is.
TEST_F(LostCarTest, StuckAtTheFenceForThreeSecondsIsPutBackUnlessTheDriverBacksOut) {
    const eng::vec2 corner = content::TestTrackGenerator::FieldOutline()[0];
    const eng::vec2 other = content::TestTrackGenerator::FieldOutline()[1];
    const eng::vec2 mid = (corner + other) / 2.0f;  // the side along the field's low edge, at z = mid.y
    for (bool backOut : {true, false}) {
        SCOPED_TRACE(backOut ? "backs out" : "keeps the gas held");
        const int resetsBefore = drive->resets;
        Place({mid.x, content::TestTrackGenerator::ROAD_HEIGHT + 0.3f, mid.y + 12},
              eng::LookRotation(eng::vec3(0, 0, -1)));
        Hold(drive->connector()->gasPedal.Get(), true, 1);
        float stoodAt = -1;
        while (stoodAt < 0 && eng::Time::time() < 30) {
            Frames(1);
            if (CarPosition().z < mid.y + 6 && glm::length(body->velocity()) < CarRecovery::STUCK_SPEED)
                stoodAt = eng::Time::time();
        }
        ASSERT_GT(stoodAt, 0) << "reached the fence and stood";
        EXPECT_GT(CarPosition().z, mid.y) << "the fence holds the car";
        if (backOut) {
            RunFor(2);
            Hold(drive->connector()->gasPedal.Get(), false, 1);
            Hold(drive->connector()->brakePedal.Get(), true, 3);
            RunFor(3);
            Hold(drive->connector()->brakePedal.Get(), false, 3);
            Frames(2);
            EXPECT_EQ(drive->resets, resetsBefore) << "backed out in time";
            EXPECT_GT(CarPosition().z, mid.y + 4) << "reversed away from the fence";
            continue;
        }
        const Gameplay::RoadLine::Place expected = Nearest();
        while (drive->resets == resetsBefore && eng::Time::time() < stoodAt + 4) Frames(1);
        ASSERT_EQ(drive->resets, resetsBefore + 1);
        EXPECT_GE(eng::Time::time() - stoodAt, 2.95f);
        EXPECT_LE(eng::Time::time() - stoodAt, 3.15f);
        Hold(drive->connector()->gasPedal.Get(), false, 1);
        RunFor(1.5f);
        ExpectPutBackAt(expected);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCar, CircuitDriveTest, ::testing::Values(0, 1, 2));

}  // namespace
