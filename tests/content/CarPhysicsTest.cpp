// Every car stands on its four physics wheels: on the garage lift, where the workshop lets it move
// only up and down, and on the test track, where it may roll. A car that sinks, floats or tips here
// would sit wrongly on the lift or drive badly.
#include <gtest/gtest.h>

#include "content/assembly/CatalogueScene.h"
#include "content/cars/CarTemplate.h"
#include "content/catalogue/CatalogueData.h"
#include "content/track/TestTrackGenerator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Prefs.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"

using namespace Gameplay;

namespace {

class CarPhysicsTest : public ::testing::Test {
protected:
    eng::Runtime runtime{eng::RuntimeConfig{.seed = 5u}};
    eng::Prefs prefs{""};
    eng::PhysicsWorld physics;
    GameConfig* config = nullptr;

    void SetUp() override {
        runtime.SetService<eng::Prefs>(&prefs);
        content::RegisterCatalogue();
        config = content::BuildGameConfig()->GetComponent<GameConfig>();
    }
    void Settle(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) physics.FixedStep(0.02f);
    }
    // A resting car: on the ground, level, still (under a millimetre a second) and on all four wheels.
    static void ExpectStanding(eng::GameObject* car, eng::Transform* ground, const std::string& where) {
        auto* body = car->GetComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // The car's origin is its ground line: it rests within a few centimetres of the surface.
        EXPECT_NEAR(car->transform()->position().y, ground->position().y, 0.05f) << car->GetName() << where;
        EXPECT_LT(glm::length(body->velocity()), 0.001f) << car->GetName() << where;
        EXPECT_GT(glm::dot(car->transform()->up(), eng::vec3(0, 1, 0)), 0.999f) << car->GetName() << where;
        int off = 0;
        for (auto* wheel : car->GetComponentsInChildren<eng::WheelCollider>()) off += !wheel->isGrounded();
        EXPECT_EQ(off, 0) << car->GetName() << where;
    }
};

TEST_F(CarPhysicsTest, EveryCarRestsOnTheLiftAndOnTheTrack) {
    eng::SceneManager::LoadScene(content::CatalogueData::Shipped().garages[0].scene);
    auto* garage = eng::FindObjectOfType<GarageConfig>();
    ASSERT_NE(garage, nullptr);
    eng::GameObject* world = config->testWorldTemplate->Instantiate();
    world->transform()->SetPosition({0, -50, 0});  // well below the garage
    eng::Transform* start = world->transform()->Find("CarPivot");
    ASSERT_NE(start, nullptr);
    for (auto& model : config->cars) {
        eng::GameObject* car = model->carTemplate->Instantiate(garage->carPivot.Get());
        ASSERT_EQ(car->GetComponentsInChildren<eng::WheelCollider>().size(), 4u) << model->name;
        auto* body = car->GetComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr) << model->name;
        // As the workshop holds it: free to move up and down only.
        body->SetConstraints(eng::FreezePositionX | eng::FreezePositionZ | eng::FreezeRotation);
        Settle(3);
        ExpectStanding(car, garage->carPivot.Get(), " on the lift");
        // Tap picking sees the parts on their layer: a ray down onto the bonnet finds a part of the car.
        eng::RaycastHit hit;
        eng::vec3 above = car->transform()->TransformPoint({0, 3, 1.2f});
        ASSERT_TRUE(physics.Raycast(above, {0, -1, 0}, hit, 10, eng::LayerMask::GetMask({"NoCollide"})))
            << model->name;
        EXPECT_TRUE(hit.gameObject()->transform()->IsChildOf(car->transform())) << model->name;
        EXPECT_EQ(hit.gameObject()->layer(), content::CAR_PARTS_LAYER) << model->name;
        eng::Object::DestroyImmediate(car);

        car = model->carTemplate->Instantiate(start);
        for (auto* wheel : car->GetComponentsInChildren<eng::WheelCollider>()) {
            wheel->brakeTorque = 500;                     // parked
            wheel->ConfigureVehicleSubsteps(50, 50, 50);  // as the test drive runs them
        }
        Settle(4);
        ExpectStanding(car, start, " on the track");
        eng::Object::DestroyImmediate(car);
    }
}

}  // namespace
