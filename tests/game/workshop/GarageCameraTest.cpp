// The workshop's orbit camera: placement, finger turning in degrees per inch, the steady and blend
// phases after a drag, real-time running while the game is paused, and the two-finger zoom.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/workshop/camera/GarageCamera.h"
#include "game/workshop/camera/WorkshopDragArea.h"

using namespace Gameplay;

namespace {

// Steps an orbit camera frame by frame with injected touches and checks its angles, position and
// zoom. Each step runs the runtime first and the camera's update second, so the camera sees that
// frame's input and time. A drag needs two things at once, a finger listed in the drag area and a
// touch with the same id in the input system, which Press and Release keep together. Input, screen
// and time scale are global, so SetUp fixes the screen and TearDown restores input and time scale.
// Angles follow from a density of 160 pixels an inch and 60 frames a second.
class GarageCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<eng::Runtime>();
        runtime->SetService<eng::Prefs>(&prefs);
        runtime->AddSubsystem(&input);
        eng::Screen::SetResolution(1000, 500);
        eng::Screen::SetDpi(160);
        pivot = eng::GameObject::Create("Pivot");
        controller = eng::GameObject::Create("CameraController");
        // The lens sits under the controller: the camera is handed only the controller, moves it
        // as a whole and sets the field of view on the lens below it.
        lens = eng::GameObject::Create("Camera", controller->transform())->AddComponent<eng::Camera>();
        drag = eng::GameObject::Create("Drag")->AddComponent<WorkshopDragArea>();
        Frames(1);
    }
    void TearDown() override {
        runtime->RemoveSubsystem(&input);
        // Input state and time scale are static. The paused test leaves the scale at 0, which
        // would stop scaled time in the tests that follow.
        eng::Input::Reset();
        eng::Time::SetTimeScale(1);
    }

    // Without an argument it uses the default settings: distance 5, pitch 24.16, starting yaw 160
    // and a turn of 10 degrees a second. The camera places itself on construction, so the pivot
    // must be where it belongs before this call.
    std::unique_ptr<GarageCamera> Make(GarageCameraConfig config = {}) {
        return std::make_unique<GarageCamera>(config, pivot, controller, DragArea::Of(drag));
    }
    // One frame of the screen that owns the camera: the frame runs, then the screen's update.
    void Frames(int n, GarageCamera* camera = nullptr) {
        for (int i = 0; i < n; ++i) {
            runtime->Iterate();
            // Without a camera the frames pass but the view is not updated. That serves to let
            // time run before a camera exists, and to imitate a frozen screen.
            if (camera != nullptr) camera->Update();
        }
    }
    void Press(int finger, eng::vec2 at) {
        drag->pressed = true;
        drag->fingerIds.push_back(finger);
        eng::Input::InjectTouch(finger, eng::TouchPhase::Began, at);
    }
    void Release() {
        // The ended touches are sent before the list is cleared, since the list is what tells
        // which fingers are down.
        for (int f : drag->fingerIds) eng::Input::InjectTouch(f, eng::TouchPhase::Ended, {0, 0});
        drag->fingerIds.clear();
        drag->pressed = false;
    }

    eng::Prefs prefs{""};
    eng::InputSystem input;
    // Declared after the preferences and the input system, so it is destroyed before them and
    // never holds a dangling pointer to either.
    std::unique_ptr<eng::Runtime> runtime;
    eng::GameObject* pivot = nullptr;
    eng::GameObject* controller = nullptr;
    eng::Camera* lens = nullptr;
    WorkshopDragArea* drag = nullptr;
};

TEST_F(GarageCameraTest, StartsOnItsOrbitLookingAtThePivotWithA70DegreeLens) {
    pivot->transform()->SetPosition({2, 0, 3});
    auto camera = Make();
    eng::vec3 p = controller->transform()->position();
    EXPECT_NEAR(glm::length(p - eng::vec3(2, 0, 3)), 5, 1e-3f);
    // With the pivot at height 0 this is the height above it: 5 * sin(24.16 degrees) is about
    // 2.05.
    EXPECT_NEAR(p.y, 5 * std::sin(24.16f * eng::DEG2RAD), 1e-3f)
        << "the pitch lifts the camera above the pivot";
    EXPECT_FLOAT_EQ(lens->fieldOfView, 70);
    EXPECT_FLOAT_EQ(camera->currentYAngle, 160);
    EXPECT_FLOAT_EQ(camera->currentXAngle, 24.16f);
}

TEST_F(GarageCameraTest, DraggingOneInchRightAdds40DegreesOfYaw) {
    auto camera = Make();
    Press(0, {100, 100});
    Frames(1, camera.get());
    float before = camera->currentYAngle;  // the first pressed frame takes the finger and turns nothing
    for (int i = 1; i <= 4; ++i) {
        // Four moves of 40 pixels, a quarter inch and 10 degrees each. Splitting the inch over
        // frames checks that the steps add up without loss.
        eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {100 + 40.0f * i, 100});
        Frames(1, camera.get());
    }
    EXPECT_NEAR(camera->currentYAngle - before, 40, 1e-3f) << "160 pixels at 160 dpi is one inch";
    EXPECT_FLOAT_EQ(camera->yAngleVelocity, 0);
    // x stays at 260, so this move is purely vertical: 40 / 160 of an inch times 40 degrees is 10,
    // and the pitch goes from 24.16 to 14.16.
    eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {260, 140});
    Frames(1, camera.get());
    EXPECT_NEAR(camera->currentXAngle, 24.16f - 10, 1e-3f)
        << "dragging up a quarter inch lowers the pitch by 10";
}

TEST_F(GarageCameraTest, HoldsStillAfterADragThenBlendsIntoTheAutomaticTurn) {
    // The hold and the blend are timed from the last drag, which counts as time 0 when there was
    // none. Three seconds are past 0.25 + 2, so the camera starts at full speed.
    Frames(180);  // a few seconds after start-up, as the workshop's camera is made
    auto camera = Make();
    Frames(10, camera.get());
    EXPECT_NEAR(camera->yAngleVelocity, -10, 1e-4f)
        << "a new camera turns at once, in the negative direction";
    Press(0, {100, 100});
    Frames(1, camera.get());
    // 30 pixels to the right add 7.5 degrees of yaw. The direction of this drag also decides the
    // automatic turn that follows, which changes from -10 to +10.
    eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {130, 100});
    Frames(1, camera.get());
    Release();
    Frames(1, camera.get());
    // Taken just after the last drag frame, so the limits below keep some distance from the exact
    // ends of the phases: 0.2 lies before 0.25, and 2.4 after 2.25.
    float releasedAt = eng::Time::realtimeSinceStartup();
    float angle = camera->currentYAngle;
    while (eng::Time::realtimeSinceStartup() < releasedAt + 0.2f) Frames(1, camera.get());
    EXPECT_FLOAT_EQ(camera->currentYAngle, angle) << "steady for 0.25 s after the last drag";
    EXPECT_FLOAT_EQ(camera->yAngleVelocity, 0);
    while (eng::Time::realtimeSinceStartup() < releasedAt + 1.3f) Frames(1, camera.get());
    // At 1.3 s about (1.3 - 0.25) / 2 = 0.53 of the blend has passed. Even blending would give a
    // speed near 5, and the bounds leave room for another curve.
    EXPECT_GT(camera->yAngleVelocity, 3) << "half way through the blend";
    EXPECT_LT(camera->yAngleVelocity, 7);
    while (eng::Time::realtimeSinceStartup() < releasedAt + 2.4f) Frames(1, camera.get());
    EXPECT_NEAR(camera->yAngleVelocity, 10, 1e-3f) << "full automatic speed, now positive, after 2 s more";
}

TEST_F(GarageCameraTest, KeepsTurningAndFollowingTheFingerWhileTheGameIsPaused) {
    Frames(180);
    auto camera = Make();
    // Scaled time stands still from here, so any turn measured below must come from real time.
    eng::Time::SetTimeScale(0);
    float angle = camera->currentYAngle;
    Frames(30, camera.get());
    // 30 frames are half a second, which at -10 degrees a second gives -5.
    EXPECT_NEAR(camera->currentYAngle - angle, -10 * 0.5f, 0.05f);
    Press(0, {100, 100});
    Frames(1, camera.get());
    eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {180, 100});
    Frames(1, camera.get());
    // 80 pixels are half an inch, so 20 degrees, on top of the -5 already turned. The frame that
    // first takes the finger adds nothing.
    EXPECT_NEAR(camera->currentYAngle - angle, -5 + 20, 0.1f);
}

// A screen frozen under a popup does not update its camera; when it comes back the camera goes on
// from the view the popup showed, one frame's turn, not the popup's whole time at once.
TEST_F(GarageCameraTest, AfterAFrozenStretchTheViewGoesOnWithoutAJump) {
    Frames(180);
    auto camera = Make();
    Frames(30, camera.get());
    const eng::vec3 seen = controller->transform()->position();
    const float angle = camera->currentYAngle;
    // No camera is passed, so its last update falls five seconds behind. At 10 degrees a second
    // that would be a 50 degree catch-up if the step were not limited to MAX_STEP.
    Frames(300);  // five seconds under a popup
    Frames(1, camera.get());
    EXPECT_LE(std::fabs(camera->currentYAngle - angle), 10 * GarageCamera::MAX_STEP + 1e-3f);
    EXPECT_LT(glm::length(controller->transform()->position() - seen), 0.25f)
        << "a 50 degree turn moves it metres";
}

TEST_F(GarageCameraTest, LosingTheDragFingerKeepsTheLastPosition) {
    auto camera = Make();
    Press(3, {300, 200});
    Frames(1, camera.get());
    float angle = camera->currentYAngle;
    // Ends the touch but leaves finger 3 in the drag area's list, so the camera looks for a finger
    // that the input no longer reports. Read as (0, 0), it would mean a jump of 300 pixels, or 75
    // degrees of yaw.
    eng::Input::InjectTouch(3, eng::TouchPhase::Ended, {300, 200});  // gone while the area stays pressed
    Frames(3, camera.get());
    EXPECT_FLOAT_EQ(camera->currentYAngle, angle);
    EXPECT_EQ(camera->lastTouchScreenPos, eng::vec3(300, 200, 0));
}

TEST_F(GarageCameraTest, TwoFingersSpreadingZoomInAndThreeFingersDoNothing) {
    auto camera = Make();
    // Injected without Press: the pinch works on the touches themselves and needs no pressed drag
    // area. The first frame sets the starting gap of 200 pixels.
    eng::Input::InjectTouch(0, eng::TouchPhase::Began, {400, 250});
    eng::Input::InjectTouch(1, eng::TouchPhase::Began, {600, 250});
    Frames(1, camera.get());
    eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {350, 250});
    eng::Input::InjectTouch(1, eng::TouchPhase::Moved, {650, 250});
    Frames(1, camera.get());
    EXPECT_NEAR(lens->fieldOfView, 70 - 100 * 0.05f, 1e-3f) << "100 pixels wider, 0.05 degrees a pixel";
    // Each round widens the gap by 40 pixels, which takes 2 degrees off. From 65 the limit of 20
    // is reached in the 23rd round, and the rest push against it.
    for (int i = 0; i < 60; ++i) {
        eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {330.0f - 20 * i, 250});
        eng::Input::InjectTouch(1, eng::TouchPhase::Moved, {670.0f + 20 * i, 250});
        Frames(1, camera.get());
    }
    EXPECT_FLOAT_EQ(lens->fieldOfView, 20) << "never narrower than 20";

    eng::Input::InjectTouch(2, eng::TouchPhase::Began, {500, 400});
    Frames(1, camera.get());
    // Read after a frame with three fingers down. The two moves that follow shrink the gap from
    // 2700 to 200 pixels, which as a pinch would widen the view far beyond 20.
    float fov = lens->fieldOfView;
    eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {400, 250});
    eng::Input::InjectTouch(1, eng::TouchPhase::Moved, {600, 250});
    Frames(1, camera.get());
    EXPECT_FLOAT_EQ(lens->fieldOfView, fov) << "three fingers are no pinch";

    lens->orthographic = true;
    lens->orthographicSize = 1;
    // Back to two fingers. The extra frames let the camera take the present gap of 200 as its new
    // start, so only the next move counts as zoom.
    eng::Input::InjectTouch(2, eng::TouchPhase::Ended, {500, 400});
    Frames(2, camera.get());
    eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {450, 250});
    eng::Input::InjectTouch(1, eng::TouchPhase::Moved, {550, 250});
    Frames(1, camera.get());
    // The gap goes from 200 to 100, and at 0.5 a pixel the size rises from 1 to 51.
    EXPECT_FLOAT_EQ(lens->orthographicSize, 51) << "pinching in by 100 pixels grows the size by 50";
    eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {200, 250});
    eng::Input::InjectTouch(1, eng::TouchPhase::Moved, {800, 250});
    Frames(1, camera.get());
    // From 100 to 600 pixels would take off 250 and leave -199, so the lower limit applies.
    EXPECT_FLOAT_EQ(lens->orthographicSize, 0.1f) << "spreading shrinks it, never below 0.1";
}

TEST_F(GarageCameraTest, ChangingTheSettingsResetsTheAnglesOnlyWhenAsked) {
    auto camera = Make();
    // Half a second outlasts the 0.25 s hold, so the camera has begun to turn and its yaw differs
    // from the starting value.
    Frames(30, camera.get());
    GarageCameraConfig area;
    area.startYAngle = 90;
    area.xAngle = 10;
    float yaw = camera->currentYAngle;
    camera->ChangeConfig(area);
    // By default new settings leave the current view alone. The starting angles are applied when
    // the second argument asks for it, and the turn speed then restarts from 0.
    EXPECT_FLOAT_EQ(camera->currentYAngle, yaw);
    camera->ChangeConfig(area, true);
    EXPECT_FLOAT_EQ(camera->currentYAngle, 90);
    EXPECT_FLOAT_EQ(camera->currentXAngle, 10);
    EXPECT_FLOAT_EQ(camera->yAngleVelocity, 0);
}

// The workshop's camera stops its own turn while a finger is anywhere on the screen (a button too) or
// the screen holds it for a selection, and turns again 3 s after the last of either, eased in over a
// second; the hub's camera (no pause) turns on under a finger that is not dragging it.
TEST_F(GarageCameraTest, ItsOwnTurnPausesWhileTouchedOrHeldAndResumesAfterIdle) {
    auto camera = Make();
    // Gives the signed yaw turned in that time. Adding 0.5 rounds to the nearest frame, so that
    // 2.9 * 60 cannot be cut to 173 by float error.
    auto turnOver = [&](float seconds) {
        float before = camera->currentYAngle;
        Frames(static_cast<int>(seconds * 60 + 0.5f), camera.get());
        return camera->currentYAngle - before;
    };
    camera->idlePauseSeconds = 3;
    Frames(180, camera.get());  // past the blend that starts the run (no drag yet at time 0)
    EXPECT_NEAR(turnOver(1), -10, 0.2f) << "before any drag it turns at the automatic speed";

    eng::Input::InjectTouch(3, eng::TouchPhase::Began, {900, 450});
    EXPECT_FLOAT_EQ(turnOver(1), 0) << "a finger on the screen";
    eng::Input::InjectTouch(3, eng::TouchPhase::Ended, {900, 450});
    EXPECT_FLOAT_EQ(turnOver(2.9f), 0) << "idle, but not long enough";
    // Covers 2.9 to 3.4 s of idling: 0.1 s still at rest, then 0.4 s of easing in. Half a second
    // at full speed would give -5, so the result must stay above that.
    float easing = turnOver(0.5f);
    EXPECT_LT(easing, 0);
    EXPECT_GT(easing, -5) << "eases back in";
    // Brings the idle time to about 4.4 s, past the 3 s pause and the 1 s of easing.
    Frames(60, camera.get());
    EXPECT_NEAR(turnOver(1), -10, 0.2f) << "back at full speed";

    camera->interactionHeld = true;
    // Held for longer than the pause itself: the 3 s must count from the end of the hold and not
    // from its start, as the 2.9 s after it show.
    EXPECT_FLOAT_EQ(turnOver(5), 0) << "held while a part is selected";
    camera->interactionHeld = false;
    EXPECT_FLOAT_EQ(turnOver(2.9f), 0);
    Frames(90, camera.get());
    EXPECT_NEAR(turnOver(1), -10, 0.2f);

    // A pause of 0 switches the waiting off. The finger below is down but not in the drag area, so
    // it neither drags nor stops the turn.
    camera->idlePauseSeconds = 0;
    eng::Input::InjectTouch(3, eng::TouchPhase::Began, {900, 450});
    EXPECT_NEAR(turnOver(1), -10, 0.2f) << "without a pause a finger elsewhere changes nothing";
    eng::Input::InjectTouch(3, eng::TouchPhase::Ended, {900, 450});
}

}  // namespace
