// The car that comes apart: fitted variants, mounting hierarchy, the dependency rule, the removal
// stack, doors over 20 frames, mass and motor power, the job's broken parts, paint and the area view.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/GlobalData.h"
#include "game/workshop/CarPart.h"
#include "game/workshop/RenderersBounds.h"
#include "game/workshop/RepairCarScene.h"
#include "tests/game/workshop/WorkshopFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace workshop_test {
namespace {

// Drives a whole car instance, and later the workshop scene around it, and checks the state left
// in parts, transforms and materials. Most car tests start from a fresh car that SetUp makes from
// the shared template and runs for one frame. They then take parts off and put them back through
// the car, whose stack of removed parts decides what comes back next. Door tests also advance
// frames, because a door moves over time. The scene tests put a job into a global before Init,
// since Init takes the car, damage and paint from it, and TearDown resets that global state.
class CarAssemblyTest : public WorkshopWorld {
protected:
    void SetUp() override {
        carObject = TestCarTemplate()->Instantiate();
        car = carObject->GetComponent<CarForAssembling>();
        Frames(1);
    }
    Part* P(const char* name) { return PartNamed(*car, name); }
    eng::Transform* Area(const char* name) { return carObject->transform()->Find(name); }

    eng::GameObject* carObject = nullptr;
    CarForAssembling* car = nullptr;
};

TEST_F(CarAssemblyTest, ASlotFitsOnlyItsFirstVariantAndOnlyFittedPartsCount) {
    EXPECT_TRUE(CarForAssembling::IsShown(*P("车轮")));
    // Both variants can still be looked up while hidden, so leaving a slot unfitted does not drop
    // its part from the car. The fitted wheel moves under the brake disc, while these two stay
    // directly under the area.
    for (const char* hidden : {"重型车轮", "赛车轮"}) {
        EXPECT_FALSE(CarForAssembling::IsShown(*P(hidden))) << hidden;
        EXPECT_EQ(P(hidden)->gameobject->transform()->parent(), Area("WheelRL"))
            << hidden << " keeps its parent";
    }
    EXPECT_FLOAT_EQ(car->rigidBody->mass(), 1450) << "1000 + body 300 + 50 + 80 + 20";
    EXPECT_FLOAT_EQ(car->MotorPower, 15) << "the hidden stronger battery adds nothing";
    // An assertion rather than an expectation, because front() on an empty list below would be
    // undefined behaviour.
    ASSERT_EQ(car->PartsList.size(), 9u) << "the body and every variant with an object";
    // Compares addresses: the list holds plain pointers to the same Part objects that the smart
    // pointers keep, not copies.
    EXPECT_EQ(car->PartsList.front(), car->CarBodyPart.get()) << "the body entry comes first";
    EXPECT_EQ(car->CarBodyPart->gameobject.Get(), car->CarChassis.Get());
    // The link back from a scene object to its Part. It is checked on a hidden variant, so it must
    // be set for parts that are not fitted too.
    auto* marker = P("赛车轮")->gameobject->GetComponent<CarPart>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->part, P("赛车轮"));
    EXPECT_EQ(P("刹车盘")->partType, Part::PartType::WheelRL);
    EXPECT_EQ(P("车门")->partType, Part::PartType::Body);
}

TEST_F(CarAssemblyTest, APartHangsUnderThePartItIsMountedOnAndBlocksItsRemoval) {
    Part *hub = P("轮毂"), *disc = P("刹车盘"), *wheel = P("车轮");
    EXPECT_EQ(disc->gameobject->transform()->parent(), hub->gameobject->transform());
    EXPECT_EQ(wheel->gameobject->transform()->parent(), disc->gameobject->transform());
    // World position, taken while the disc still hangs under the hub. It is compared after the
    // disc has moved to another parent, so the reparenting must not shift the part.
    eng::vec3 discAt = disc->gameobject->transform()->position();

    // Filled by CanUnmountPart with the part mounted directly on the one asked about: the hub
    // reports the disc, not the wheel further out.
    Part* blocker = nullptr;
    EXPECT_FALSE(car->CanUnmountPart(*hub, &blocker));
    EXPECT_EQ(blocker, disc) << "the hub names the disc mounted on it";
    EXPECT_FALSE(car->CanUnmountPart(*disc, &blocker));
    EXPECT_EQ(blocker, wheel);

    // Outermost first: the wheel blocks the disc and the disc blocks the hub, so removal follows
    // the chain inwards.
    car->UnmountPart(wheel);
    car->UnmountPart(disc);
    // The pointer still holds the wheel from the failed check above, so the null expected next
    // proves that a successful check clears it.
    EXPECT_TRUE(car->CanUnmountPart(*hub, &blocker));
    EXPECT_EQ(blocker, nullptr);
    EXPECT_EQ(disc->gameobject->transform()->parent(), Area("WheelRL")) << "back under its initial parent";
    EXPECT_NEAR(glm::length(disc->gameobject->transform()->position() - discAt), 0, 1e-5f);
    EXPECT_FALSE(car->PartHasChildren(*hub));
}

TEST_F(CarAssemblyTest, BackMountsTheLastRemovedPartFirst) {
    Part *hub = P("轮毂"), *disc = P("刹车盘"), *wheel = P("车轮");
    // The stack becomes wheel, disc, hub with the hub on top. Mounting from the top gives hub,
    // disc, wheel, so each part finds the one it hangs on already in place.
    car->UnmountPart(wheel);
    car->UnmountPart(disc);
    car->UnmountPart(hub);
    // The mass is worked out again here before it is read. The full car weighs 1450 and the three
    // removed parts 150 together, which leaves 1300.
    car->CalculateMass();
    EXPECT_FLOAT_EQ(car->rigidBody->mass(), 1300);
    EXPECT_EQ(car->MountLastUnmountedPart(), hub);
    EXPECT_EQ(car->MountLastUnmountedPart(), disc);
    EXPECT_EQ(car->MountLastUnmountedPart(), wheel);
    EXPECT_TRUE(car->unmountedPartsStack.empty());
    EXPECT_TRUE(CarForAssembling::IsShown(*hub) && CarForAssembling::IsShown(*disc) &&
                CarForAssembling::IsShown(*wheel));
    // Being visible again is not enough: the parent chain must be rebuilt too, or the hub would no
    // longer be blocked by the disc.
    EXPECT_EQ(disc->gameobject->transform()->parent(), hub->gameobject->transform());
    EXPECT_EQ(wheel->gameobject->transform()->parent(), disc->gameobject->transform());
    EXPECT_EQ(hub->Health, 100) << "taking parts off and on leaves their health alone";
}

TEST_F(CarAssemblyTest, ADoorOpensOverTwentyFramesAndBackClosesIt) {
    Part* door = P("车门");
    eng::quat closed = door->DefaultRotation;
    // The opening angle is multiplied on the right of the closed rotation, so it turns about the
    // door's own axes, however the door is set in the car.
    eng::quat open = closed * eng::Euler(door->interactionMenu.OpeningAngle);
    // The same call that takes a part off starts the opening movement for a door, and it pushes
    // the door on the stack, which is why the Back step below can close it.
    car->UnmountPart(door);
    EXPECT_TRUE(door->interactionMenu.Opening);
    EXPECT_TRUE(CarForAssembling::IsShown(*door)) << "a door never comes off";
    Frames(19);
    EXPECT_TRUE(door->interactionMenu.Opening);
    // After 19 of 20 frames one twentieth of the 60 degree swing is left: 60 * 0.05 = 3 degrees.
    // One frame more must reach the end and switch Opening to Opened.
    EXPECT_NEAR(eng::Angle(door->gameobject->transform()->localRotation(), open), 60 * 0.05f, 0.3f);
    Frames(1);
    EXPECT_FALSE(door->interactionMenu.Opening);
    EXPECT_TRUE(door->interactionMenu.Opened);
    EXPECT_NEAR(eng::Angle(door->gameobject->transform()->localRotation(), open), 0, 0.01f);

    // The door was never hidden, so popping it plays the swing backwards, again over 20 frames.
    car->MountLastUnmountedPart();
    EXPECT_TRUE(door->interactionMenu.Closing);
    Frames(20);
    EXPECT_FALSE(door->interactionMenu.Opened);
    EXPECT_FALSE(door->interactionMenu.Closing);
    EXPECT_NEAR(eng::Angle(door->gameobject->transform()->localRotation(), closed), 0, 0.01f);
}

TEST_F(CarAssemblyTest, ADoorPushedTwiceWhileOpeningNeedsTwoBackPresses) {
    Part* door = P("车门");
    car->UnmountPart(door);
    Frames(5);
    car->UnmountPart(door);  // ignored while it opens, but stacked
    EXPECT_EQ(car->unmountedPartsStack.size(), 2u);
    // 5 + 15 makes the 20 frames of a single opening. Had the second push restarted the movement,
    // the door would still be on its way here.
    Frames(15);
    EXPECT_TRUE(door->interactionMenu.Opened);
    car->MountLastUnmountedPart();
    // Lets the closing finish, so that the second Back press meets a closed door with one stack
    // entry left.
    Frames(20);
    EXPECT_FALSE(door->interactionMenu.Opened);
    car->MountLastUnmountedPart();
    EXPECT_TRUE(car->unmountedPartsStack.empty());
    EXPECT_FALSE(door->interactionMenu.Closing) << "the second press finds the door closed and only pops it";
}

// Areas are children of the car's root that hold the parts. Here the part's object hangs straight
// from the root, so no area can claim it.
TEST_F(CarAssemblyTest, APartOutsideEveryAreaStopsTheCarFromBeingMade) {
    auto strayTemplate = std::make_shared<eng::Template>("Stray", [] {
        auto* root = eng::GameObject::Create("Stray");
        auto* c = root->AddComponent<CarForAssembling>();
        auto group = std::make_shared<PartGroup>();
        group->GroupName = "Lost";
        auto part = MakePart("迷路", 1);
        part->gameobject = eng::GameObject::Create("迷路", root->transform());  // under no area
        group->Parts.push_back(part);
        c->PartGroups.push_back(group);
        return root;
    });
    // Must exist before Instantiate: the error is reported during that call, with no frame run in
    // between.
    testsupport::LogCapture log;
    auto* stray = strayTemplate->Instantiate();
    EXPECT_NE(log.Find(eng::LogLevel::Error, "Car Stray: part 迷路 lies outside every area"), "");
    EXPECT_TRUE(stray->GetComponent<CarForAssembling>()->PartsList.size() <= 1u) << "the car is not made";
}

TEST(RenderersBoundsTest, EnclosesShownRenderersRelativeToTheObject) {
    // Declared before the runtime, which keeps a pointer to it. Locals are destroyed in reverse
    // order, so the preferences outlive the runtime.
    eng::Prefs prefs{""};
    eng::Runtime runtime{eng::RuntimeConfig{.virtualClock = true}};
    runtime.SetService<eng::Prefs>(&prefs);
    auto* root = eng::GameObject::Create("Area");
    // Moved off the origin so that world and relative results differ: world bounds would run from
    // 10.5 to 13.5 in x, relative ones from 0.5 to 3.5.
    root->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(RenderersBounds::MiddlePoint(*root), eng::vec3(0)) << "nothing shown: centre (0, 0, 0)";
    auto m = eng::Material::Create("_X/Diffuse");
    Box("a", {1, 1, 1}, {1, 0, 0}, root->transform(), m);
    Box("b", {1, 1, 1}, {3, 2, 0}, root->transform(), m);
    // If inactive boxes counted, this one would pull the minimum x down to -20.5.
    Box("hidden", {1, 1, 1}, {-20, 0, 0}, root->transform(), m)->SetActive(false);
    eng::Bounds box = RenderersBounds::MaximumBounds(*root);
    EXPECT_NEAR(box.min().x, 0.5f, 1e-4f);
    EXPECT_NEAR(box.max().x, 3.5f, 1e-4f);
    // In y the boxes span -0.5 to 0.5 and 1.5 to 2.5, so the union is -0.5 to 2.5 with its centre
    // at 1.
    EXPECT_NEAR(box.center.y, 1, 1e-4f);
}

TEST_F(CarAssemblyTest, PaintTakesTheTextureOverTheColourOnSharedMaterials) {
    CarColorVariation red;
    red.materialToChange = "CarPaint";
    red.color = {1, 0, 0, 1};
    Gameplay::CatalogueTools::ApplyColorToCar(carObject, red);
    // These handles are kept across the second paint call below. Finding the texture through them
    // shows that the material is changed in place and not replaced by a new one.
    auto chassisPaint = car->CarChassis->GetComponent<eng::MeshRenderer>()->sharedMaterial();
    auto doorPaint = P("车门")->gameobject->GetComponent<eng::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(chassisPaint->color(), eng::vec4(1, 0, 0, 1));
    EXPECT_EQ(doorPaint->color(), eng::vec4(1, 0, 0, 1)) << "the door shares the paint";
    EXPECT_NE(P("轮毂")->gameobject->GetComponent<eng::MeshRenderer>()->sharedMaterial()->color(),
              eng::vec4(1, 0, 0, 1));
    CarColorVariation textured = red;
    // Blue differs from the red already applied, so a colour written despite the texture would
    // show up in the last check.
    textured.color = {0, 0, 1, 1};
    textured.textureToChange = eng::Texture2D::Create(2, 2);
    Gameplay::CatalogueTools::ApplyColorToCar(carObject, textured);
    EXPECT_EQ(chassisPaint->mainTexture(), textured.textureToChange);
    EXPECT_EQ(chassisPaint->color(), eng::vec4(1, 0, 0, 1)) << "with a texture the colour is ignored";
}

class RepairCarSceneTest : public WorkshopWorld {
protected:
    // Prepares what the scene reads in Init: a garage with a pivot for the car, and a current job
    // with model, paint and damage. The scene itself is made in each test, after the job is in
    // place.
    void SetUp() override {
        auto* garageObject = eng::GameObject::Create("Garage");
        auto* pivot = eng::GameObject::Create("CarPivot", garageObject->transform());
        pivot->transform()->SetPosition({0, 0.3f, 0});
        garage = garageObject->AddComponent<GarageConfig>();
        garage->carPivot = pivot->transform();
        auto model = std::make_shared<CarModel>();
        model->carTemplate = TestCarTemplate();
        auto job = std::make_shared<Job>();
        job->car = model;
        job->colorVariation.materialToChange = "CarPaint";
        job->colorVariation.color = {0, 1, 0, 1};
        // Entries name a slot, not a part variant, and give its health. The brake disc slot is
        // listed twice with different values to fix which entry counts.
        job->brokenCarParts = {
            {nullptr, "BrakeDiscRL", 30}, {nullptr, "BrakeDiscRL", 70}, {nullptr, "WheelRL", 60}};
        GlobalData::currentJob = job;
    }
    // The current job is static and would otherwise carry over into the next test.
    void TearDown() override { testsupport::TestWorld::ResetGameStatics(); }
    GarageConfig* garage = nullptr;
};

TEST_F(RepairCarSceneTest, SpawnsTheJobsCarOnTheLiftWithItsBrokenPartsAndPaint) {
    RepairCarScene scene;
    scene.Init();
    // Stops the test here if no car was spawned, because the next line dereferences it.
    ASSERT_TRUE(scene.car);
    CarForAssembling& car = *scene.car;
    EXPECT_EQ(car.transform()->parent(), garage->carPivot.Get());
    EXPECT_NEAR(glm::length(car.transform()->position() - eng::vec3(0, 0.3f, 0)), 0, 1e-5f);
    EXPECT_EQ(PartNamed(car, "刹车盘")->Health, 30) << "a slot named twice takes its first entry";
    // The slot WheelRL has several variants. The health of 60 goes to the one that is shown, and
    // the heavy wheel keeps 100.
    EXPECT_EQ(PartNamed(car, "车轮")->Health, 60) << "the fitted variant is the broken one";
    EXPECT_EQ(PartNamed(car, "重型车轮")->Health, 100);
    EXPECT_EQ(PartNamed(car, "轮毂")->Health, 100)
        << "parts the job does not name keep the template's health";
    EXPECT_EQ(GlobalData::currentJob->spawnedCar.Get(), car.gameObject());
    EXPECT_EQ(car.CarChassis->GetComponent<eng::MeshRenderer>()->sharedMaterial()->color(),
              eng::vec4(0, 1, 0, 1));
    // Constraints are a bit mask. Position Y is left out, so the car can move up and down but
    // cannot slide sideways or turn.
    EXPECT_EQ(car.rigidBody->constraints(),
              static_cast<std::uint32_t>(eng::FreezePositionX | eng::FreezePositionZ | eng::FreezeRotation));
}

TEST_F(RepairCarSceneTest, TheAreaViewShowsOneAreaAndOrbitsItsMiddle) {
    RepairCarScene scene;
    scene.Init();
    auto* controller = eng::GameObject::Create("CameraController");
    eng::GameObject::Create("Lens", controller->transform())->AddComponent<eng::Camera>();
    // The test supplies its own camera, with a lens under the controller and an empty drag area.
    // It must be set before ConfigureOnPartCamera, which changes its pivot and angles.
    scene.garageCamera =
        std::make_unique<GarageCamera>(garage->cameraConfig, scene.car->gameObject(), controller, DragArea{});
    Part* disc = PartNamed(*scene.car, "刹车盘");
    scene.ShowOnlyPartGroupOf(*disc);
    // Compares both ways: the disc's own area must be active and the others inactive.
    for (auto& area : scene.car->carPartTypes)
        EXPECT_EQ(area.parent->activeSelf(), area.partType == Part::PartType::WheelRL)
            << PartTypeName(area.partType);

    PartTypesGroup wheelArea;
    wheelArea.groupType = Part::PartType::WheelRL;
    // A value the camera can take over only from this group's settings, checked again below as its
    // current yaw.
    wheelArea.cameraConfig.startYAngle = 270;
    wheelArea.cameraConfig.distance = 2;
    scene.ConfigureOnPartCamera(wheelArea);
    eng::Transform* pivot = scene.car->transform()->Find("WheelRL/pivot");
    ASSERT_NE(pivot, nullptr);
    eng::GameObject* areaObject = pivot->parent()->gameObject();
    // The pivot is placed in the area's local space at the middle of its shown renderers, so the
    // camera orbits the parts and not the area's origin.
    EXPECT_NEAR(glm::length(pivot->localPosition() - RenderersBounds::MiddlePoint(*areaObject)), 0, 1e-4f);
    EXPECT_EQ(scene.garageCamera->pivot.Get(), pivot->gameObject());
    EXPECT_FLOAT_EQ(scene.garageCamera->currentYAngle, 270);
    EXPECT_FALSE(scene.garageCamera->autoRotationEnabled);
    // A second visit to the same area must find the existing pivot by its name. Otherwise a new
    // child would pile up on each visit.
    scene.ConfigureOnPartCamera(wheelArea);
    EXPECT_EQ(areaObject->transform()->childCount(), pivot->parent()->childCount());
    int pivots = 0;
    for (auto* child : areaObject->transform()->children())
        pivots += child->gameObject()->GetName() == "pivot";
    EXPECT_EQ(pivots, 1) << "the pivot is made once and reused";
}

}  // namespace
}  // namespace workshop_test
