/*
 * Runs a test drive from building the track to showing the results. StartState makes the track,
 * then the car on its pivot, then the camera and the controls, and zeroes the counters.
 * UpdateState recovers a lost car, adds up the path, refreshes the display and ends the drive at
 * the target distance. The odometer rests on lastCarPosition, which both the update and the
 * recovery write. FinishState destroys the three spawned objects.
 */
#include "game/screens/testdrive/TestDriveState.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslationsManager.h"
#include "game/model/NumberFormat.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/testdrive/TestDriveCar.h"
#include "game/screens/testdrive/TestWorldConfig.h"
#include "game/screens/workshop/AnalysisResultsState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/SteeringWheel180.h"
#include "game/workshop/RepairCarScene.h"
#include "game/workshop/camera/CarTuningCamera.h"

using namespace Gameplay;

std::string TestDriveStateConnector::DistanceText(const std::string& word, float distance, float max) {
    // Halves go to the even neighbour, as the platform's default rounding does.
    const long shown = std::lrint(distance);
    return Common::Localization::StringTransformations::FirstLetterUpper(word) + " " + std::to_string(shown) +
           "/" + Common::Model::NumberFormat::FormatFloat(max);
}

void TestDriveStateConnector::SetDistanceText(float distance, float max) {
    // Serves as the label when there is no translations manager, and is passed along as the
    // default when there is one.
    std::string word = "Distance";
    using Common::Managers::TranslationsManager;
    if (Common::Managers::Manager::Contains<TranslationsManager>())
        word = Common::Managers::Manager::Get<TranslationsManager>()->GetText("testdrive.distance", word);
    if (auto* text = distanceText.Get()) text->SetText(DistanceText(word, distance, max));
}

void TestDriveStateConnector::SetDistance(float distance) {
    // Compared with the last value written, not with the last frame, so slow driving adds up:
    // after 12.0, a distance of 13.0 is skipped and 13.1 is written.
    if (distance - lastDistance <= 1) return;
    SetDistanceText(distance, maxDistance);
    lastDistance = distance;
}

void TestDriveStateConnector::SetSpeed(int kmh, float now) {
    if (kmh == lastSpeed) return;
    // A number that changes every frame cannot be read, and each change lays the text out again.
    if (lastSpeed >= 0 && now - lastSpeedTime < SPEED_INTERVAL && kmh != 0) return;
    // Skipped values are not stored: with 40 written at 10.00, 41 at 10.10 is dropped and 42 at
    // 10.16 is shown.
    lastSpeed = kmh;
    lastSpeedTime = now;
    if (auto* text = speedText.Get()) text->SetText(std::to_string(kmh));
}

void TestDriveState::StartState(StartParameterPtr parameter) {
    GameplayState::StartState(parameter);
    finished = false;
    // Hides the workshop for the drive; OnBack shows it again when the player confirms leaving.
    if (auto& scene = GlobalData::repairCarScene) scene->EnableAll(false);

    GameConfig* config = GameConfig::instance.Get();
    testWorldObject = eng::Instantiate(config->testWorldTemplate);
    auto* world = testWorldObject->GetComponent<TestWorldConfig>();
    // The range check of at() throws when the current car is not an index into the list.
    const auto& model = config->cars.at(static_cast<std::size_t>(GlobalData::currentCar()));
    carObject = TestDriveCar::Spawn(model->carTemplate, world->carPivot->transform());
    if (GlobalData::currentJob)
        CatalogueTools::ApplyColorToCar(carObject.Get(), GlobalData::currentJob->colorVariation);

    if (cameraTemplate) {
        camObject = eng::Instantiate(cameraTemplate);
    } else {
        camObject = eng::GameObject::Create("Camera");
        camObject->AddComponent<eng::Camera>()->fieldOfView = 60;
    }
    // A camera template may bring its own chase component; adding one regardless would put two on
    // the same camera.
    auto* chase = camObject->GetComponent<CarTuningCamera>();
    if (chase == nullptr) chase = camObject->AddComponent<CarTuningCamera>();
    chase->ChangeMainTarget(carObject.Get());
    chase->DoFollowCamera();

    TestDriveStateConnector* ui = connector();
    steering = std::make_shared<SteeringWheel180>();
    steering->steeringWheelArea = ui->steeringWheel;
    steering->steeringWheelImage = ui->steeringWheelImage;
    auto* controller = carObject->GetComponent<CarController>();
    // From here on the pedals are reached through the controller, in RecoverLostCar too.
    controller->steeringWheel = steering;
    controller->gasPedal = ui->gasPedal;
    controller->brakePedal = ui->brakePedal;

    distance = 0;
    maxDistance = static_cast<float>(
        Common::Managers::Manager::Get<Common::Managers::ModelManager>()->jobsBalance->TestDriveDistance());
    // Taken after the spawn; otherwise the first update would count the way from an old position
    // to the pivot as driven.
    lastCarPosition = carObject->transform()->position();
    ui->lastDistance = 0;
    ui->SetMaxDistance(maxDistance);
    ui->SetDistanceText(0, maxDistance);
    // Differs from the 0 passed next, so that SetSpeed writes it even if the display already stood
    // at 0.
    ui->lastSpeed = -1;
    ui->SetSpeed(0, eng::Time::realtimeSinceStartup());
    recovery.Clear();
    resets = 0;
}

void TestDriveState::UpdateState() {
    GameplayState::UpdateState();
    auto* car = carObject.Get();
    if (car == nullptr || finished) return;
    // Comes before the measuring: a put-back also moves lastCarPosition, so the jump adds nothing
    // below.
    RecoverLostCar(car);
    const eng::vec3 position = car->transform()->position();
    // Path length, not progress: 10 units forward and 10 back count as 20.
    distance += glm::length(position - lastCarPosition);
    connector()->SetDistance(distance);
    lastCarPosition = position;
    if (auto* controller = car->GetComponent<CarController>())
        connector()->SetSpeed(controller->Speed, eng::Time::realtimeSinceStartup());
    if (distance >= maxDistance) OnFinish();
}

void TestDriveState::RecoverLostCar(eng::GameObject* car) {
    auto* controller = car->GetComponent<CarController>();
    auto* body = car->GetComponent<eng::Rigidbody>();
    auto* world = testWorldObject ? testWorldObject->GetComponent<TestWorldConfig>() : nullptr;
    // Without a controller, a body or the track there is nothing to judge by, and the car is left
    // alone.
    if (controller == nullptr || body == nullptr || world == nullptr) return;
    const bool pedal = (controller->gasPedal && controller->gasPedal->pressed) ||
                       (controller->brakePedal && controller->brakePedal->pressed);
    // Speed is the length of the body's own velocity, the measure STUCK_SPEED is meant for, not
    // the controller's Speed that the speedometer shows.
    if (!recovery.Due(eng::Time::time(), pedal, glm::length(body->velocity()), car->transform()->up().y))
        return;
    lastCarPosition = CarRecovery::PutBack(car, world->road, testWorldObject.Get());
    // Due keeps its sum, so without this the car would be due again at the next lost look instead
    // of after another 3 seconds.
    recovery.Clear();
    ++resets;
    // The chase camera swings straight behind the car instead of sweeping round from where it was.
    if (auto* cam = camObject.Get())
        if (auto* chase = cam->GetComponent<CarTuningCamera>()) chase->SnapBehindTarget();
}

void TestDriveState::FinishState() {
    GameplayState::FinishState();
    for (auto* handle : {&carObject, &testWorldObject, &camObject}) {
        if (auto* go = handle->Get()) eng::Object::Destroy(go);
        // With the handles emptied, car() returns null, which the drive command reports as not
        // running.
        handle->Reset();
    }
    steering.reset();
}

void TestDriveState::OnBack() {
    GenericPopup popup;
    popup.messageKey = "testdrive.leave";
    popup.messageDefault = "你确定要离开吗?";
    // Takes off just the question and leaves the drive below it in place.
    popup.left = GenericPopup::Button{"cancel", "取消", [] { machine()->PopState(); }};
    popup.right = GenericPopup::Button{"ok", "好的", [] {
                                           if (auto& scene = GlobalData::repairCarScene)
                                               scene->EnableAll(true);
                                           // Unwinds the question and the drive in one go; no
                                           // analysis results are pushed on this way out.
                                           machine()->PopStatesUntil<RepairCarOverviewState>();
                                       }};
    GenericPopupState::Show(std::move(popup));
}

// The results go on top of the drive; their back button returns to the overview, which finishes this
// screen and so removes the track, the car and the camera.
void TestDriveState::OnFinish() {
    // Makes UpdateState return early from now on, so the distance, still at or above the target,
    // cannot push the results a second time.
    finished = true;
    // The car stops where it is, on the road, behind the results (no finger lifts from the pedals
    // once the results cover them).
    if (auto* car = carObject.Get())
        if (auto* controller = car->GetComponent<CarController>()) controller->Park();
    machine()->PushState<AnalysisResultsState>();
}
