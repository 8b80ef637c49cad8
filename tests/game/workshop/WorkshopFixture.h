/*
 * Gives the workshop tests a steppable runtime and a car template to work on. A test derives from
 * WorkshopWorld, whose runtime moves only when Frames is called, and instantiates TestCarTemplate
 * to get a car. The template's builder makes part data with MakePart and scene objects with Box,
 * then ties each pair to a group of the car. PartNamed later finds such a part by name, so tests
 * need not keep pointers from the building step.
 */
#pragma once
// A small hand-built car for the workshop's tests, and a runtime with input and physics. The car:
// a body with a door; on the rear-left wheel a hub, a disc mounted on it and a wheel mounted on the
// disc with three alternatives; an engine part that adds motor power with a stronger hidden
// alternative. BaseCarMass 1000, body 300, hub 50, disc 80, wheel 20 (the hidden wheels 500 and 600).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/geometry/EngineMesh.h"
#include "content/geometry/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "game/workshop/CarForAssembling.h"

namespace workshop_test {

using namespace Gameplay;

// The layer index gets its name in the WorkshopWorld constructor. The template does not set it; a
// test moves its own copy of the car there with SetLayerRecursively.
inline constexpr int NO_COLLIDE_LAYER = 8;

class WorkshopWorld : public ::testing::Test {
protected:
    WorkshopWorld() {
        runtime.SetService<eng::Prefs>(&prefs);
        runtime.AddSubsystem(&input);
        runtime.AddSubsystem(&physics);
        eng::LayerMask::SetLayerName(NO_COLLIDE_LAYER, "NoCollide");
        // Pixel distances in the tests depend on this size: a move of 30 by 20 pixels is 0.03 of
        // the width and 0.04 of the height.
        eng::Screen::SetResolution(1000, 500);
        eng::Screen::SetDpi(160);
    }
    ~WorkshopWorld() override {
        // The runtime holds plain pointers to both subsystems, and as later members they are
        // destroyed before it, so they must be taken out here.
        runtime.RemoveSubsystem(&physics);
        runtime.RemoveSubsystem(&input);
        // Input state is static and would otherwise carry touches over into the next test.
        eng::Input::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Iterate();
    }

    // Declared before the runtime so that it outlives it, as the runtime is given only its
    // address.
    eng::Prefs prefs{""};
    eng::Runtime runtime{eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60}};
    eng::InputSystem input;
    eng::PhysicsWorld physics;
};

inline std::shared_ptr<Part> MakePart(const std::string& name, int mass, int health = 100) {
    auto part = std::make_shared<Part>();
    part->Name = name;
    part->Mass = mass;
    part->Health = health;
    return part;
}

// The position is relative to the parent; with a null parent it is a world position.
inline eng::GameObject* Box(const std::string& name, eng::vec3 size, eng::vec3 position,
                            eng::Transform* parent, std::shared_ptr<eng::Material> material) {
    auto data =
        std::make_shared<content::MeshData>(content::shapes::RoundedBox(size, 0.01f, eng::vec4(1), 1));
    auto* go = content::MakeMeshObject(name, data, std::move(material), parent);
    go->transform()->SetLocalPosition(position);
    return go;
}

// The test car's template; each copy has its own materials ("CarPaint" on the body and the door).
inline eng::TemplatePtr TestCarTemplate(bool withBody = true) {
    // The flag is captured by value because the builder runs after this function has returned.
    return std::make_shared<eng::Template>("TestCar", [withBody] {
        auto paint = eng::Material::Create("_X/Vertex Color", "CarPaint");
        auto metal = eng::Material::Create("_X/Vertex Color", "Metal");
        auto* root = eng::GameObject::Create("TestCar");
        auto* car = root->AddComponent<CarForAssembling>();
        // Kinematic, so gravity does not move the car away from the fixed coordinates the tests
        // use.
        if (withBody) root->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
        car->BaseCarMass = 1000;
        auto area = [&](Part::PartType type, const char* name) {
            auto* go = eng::GameObject::Create(name, root->transform());
            car->carPartTypes.push_back({type, go});
            return go->transform();
        };
        eng::Transform* body = area(Part::PartType::Body, "Body");
        eng::Transform* wheel = area(Part::PartType::WheelRL, "WheelRL");
        eng::Transform* engine = area(Part::PartType::Engine, "Engine");
        car->CarChassis = Box("Chassis", {1.6f, 0.8f, 3.6f}, {0, 0.9f, 0}, body, paint);
        car->CarCollider = eng::GameObject::Create("CarCollider", root->transform());
        // The body part belongs to no group, so PartNamed does not find it.
        car->CarBodyPart = MakePart("车身", 300);

        // The dependency is the name of the group this one is mounted on. The returned pointer
        // stays valid because the car shares ownership of the group.
        auto slot = [&](const char* name, const char* dependency, Part::PartType type) {
            auto group = std::make_shared<PartGroup>();
            group->GroupName = name;
            group->Dependency = dependency;
            group->partType = type;
            car->PartGroups.push_back(group);
            return group.get();
        };
        // The part is moved into the group, so its pointer is read back from the last element, not
        // from the emptied argument.
        auto add = [&](PartGroup* group, std::shared_ptr<Part> part, eng::GameObject* go) {
            part->gameobject = go;
            part->partGroup = group;
            group->Parts.push_back(std::move(part));
            return group->Parts.back().get();
        };
        auto* door = slot("DoorFL", "", Part::PartType::Body);
        Part* doorPart = add(door, MakePart("车门", 0),
                             Box("车门", {0.1f, 0.7f, 1.0f}, {-0.85f, 0.9f, 0.4f}, body, paint));
        doorPart->interactionMenu.interactionType = InteractionMenu::InteractionType::Opening;
        doorPart->interactionMenu.OpeningAngle = {0, -60, 0};

        auto* hub = slot("HubRL", "", Part::PartType::WheelRL);
        add(hub, MakePart("轮毂", 50), Box("轮毂", {0.2f, 0.2f, 0.2f}, {-0.9f, 0.4f, -1.2f}, wheel, metal));
        auto* disc = slot("BrakeDiscRL", "HubRL", Part::PartType::WheelRL);
        add(disc, MakePart("刹车盘", 80),
            Box("刹车盘", {0.05f, 0.5f, 0.5f}, {-1.0f, 0.4f, -1.2f}, wheel, metal));
        auto* tyre = slot("WheelRL", "BrakeDiscRL", Part::PartType::WheelRL);
        // The alternatives share one place, with the outer face at x = -1.15 - 0.125 = -1.275.
        // Spelling out the first pair fixes the element type for the other braces.
        for (auto [name, mass] : {std::pair{"车轮", 20}, {"重型车轮", 500}, {"赛车轮", 600}})
            add(tyre, MakePart(name, mass),
                Box(name, {0.25f, 0.7f, 0.7f}, {-1.15f, 0.4f, -1.2f}, wheel, metal));

        auto* battery = slot("Battery", "", Part::PartType::Engine);
        Part* normal = add(battery, MakePart("电瓶", 0),
                           Box("电瓶", {0.3f, 0.2f, 0.2f}, {0.3f, 0.9f, 1.3f}, engine, metal));
        normal->interactionMenu.interactionType = InteractionMenu::InteractionType::AddMotorPower;
        normal->interactionMenu.MotorPowerAddingValue = 15;
        Part* strong = add(battery, MakePart("高性能电瓶", 0),
                           Box("高性能电瓶", {0.3f, 0.2f, 0.2f}, {0.3f, 0.9f, 1.3f}, engine, metal));
        strong->interactionMenu.interactionType = InteractionMenu::InteractionType::AddMotorPower;
        strong->interactionMenu.MotorPowerAddingValue = 100;
        return root;
    });
}

// Returns the first match in group order, alternatives included, or null; the car keeps ownership.
inline Part* PartNamed(CarForAssembling& car, const std::string& name) {
    for (auto& group : car.PartGroups)
        for (auto& part : group->Parts)
            if (part->Name == name) return part.get();
    return nullptr;
}

}  // namespace workshop_test
