#include "content/cars/CarTemplate.h"

#include <algorithm>
#include <map>

#include "content/audio/AudioContent.h"
#include "content/cars/CarVehicleRig.h"
#include "content/geometry/EngineMesh.h"
#include "content/pictures/ColorSwatches.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/CarClipNames.h"
#include "game/workshop/CarForAssembling.h"

namespace content {

using namespace Gameplay;

namespace {
constexpr float WHEEL_TRAVEL = 0.2f;  // metres of suspension
const char* AREA_OBJECTS[] = {"None",    "Body",    "WheelFL", "WheelFR",
                              "WheelRL", "WheelRR", "Engine",  "ExhaustSystem"};

std::shared_ptr<eng::Material> NewMaterial(const std::string& name, eng::vec4 color = eng::vec4(1)) {
    auto m = eng::Material::Create("_X/Vertex Color", name);
    m->SetColor(color);
    return m;
}

// The variant's place in the catalogue slot, which is the order the geometry models come in.
int CatalogueIndex(const CatalogueData& data, const std::string& slot, const std::string& variant) {
    for (auto& area : data.areas)
        for (auto& s : area.parts)
            if (s->GroupName == slot)
                for (std::size_t i = 0; i < s->Parts.size(); ++i)
                    if (s->Parts[i]->Name == variant) return static_cast<int>(i);
    return 0;
}

// One of the workshop's sounds of the car (doors, screwdriver), played through the effects group so
// that the sound switch mutes it. Without the clip (content without audio) the car stays silent.
eng::AudioSource* AddWorkshopSound(eng::Transform* parent, const char* clipName) {
    auto clip = eng::Resources::Load<eng::AudioClip>(std::string("Audio/") + clipName);
    if (!clip) return nullptr;
    auto* source = eng::GameObject::Create(clipName, parent)->AddComponent<eng::AudioSource>();
    source->clip = std::move(clip);
    if (auto mixer = eng::Resources::Load<eng::AudioMixer>(content::audio::MIXER_PATH)) {
        auto groups = mixer->FindMatchingGroups("SFX");
        if (!groups.empty()) source->outputAudioMixerGroup = groups.front();
    }
    return source;
}

struct Shared {
    CarGeometry geometry;
    std::vector<std::shared_ptr<PartGroup>> slots;
    const CatalogueData* data;
    CarData car;
};

eng::GameObject* BuildCar(const Shared& s) {
    const CarGeometry& g = s.geometry;
    auto* root = eng::GameObject::Create(s.car.name);
    auto* car = root->AddComponent<CarForAssembling>();
    car->BaseCarMass = s.car.baseMass;
    car->drivetrain = s.car.drivetrain;
    // Materials of this copy: painting one car must not paint another.
    std::map<std::string, std::shared_ptr<eng::Material>> materials = {
        {"CarPaint", NewMaterial(s.car.paintMaterial)},
        {"Glass", NewMaterial("Glass")},
        {"Trim", NewMaterial("Trim")},
        {"Light", NewMaterial("Light")},
        {"Metal", NewMaterial("Metal")},
        {"Rubber", NewMaterial("Rubber")},
        {"Wheel", NewMaterial("Wheel")}};
    auto material = [&](const std::string& name) {
        auto it = materials.find(name);
        return it != materials.end() ? it->second : materials.at("Trim");
    };
    std::map<Part::PartType, eng::Transform*> areas;
    for (int t = 1; t < Part::PART_TYPE_COUNT; ++t) {
        auto type = static_cast<Part::PartType>(t);
        auto* area = eng::GameObject::Create(AREA_OBJECTS[t], root->transform());
        areas[type] = area->transform();
        car->carPartTypes.push_back({type, area});
    }
    // The chassis carries the paint mesh; glass, trim and lights are its children.
    const auto& paint = g.chassis.front();
    auto* chassis = MakeMeshObject("Chassis", paint.second.mesh, material(paint.second.material),
                                   areas[Part::PartType::Body]);
    // The body shell closes round the engine bay and the cabin: what lies wholly inside it is not
    // drawn while the shell stands opaque around it (the renderer proves that each frame).
    chassis->GetComponent<eng::MeshRenderer>()->SetHidesInside(true);
    for (std::size_t i = 1; i < g.chassis.size(); ++i)
        MakeMeshObject(g.chassis[i].first, g.chassis[i].second.mesh, material(g.chassis[i].second.material),
                       chassis->transform());
    car->CarChassis = chassis;
    car->CarCollider = eng::GameObject::Create("CarCollider", root->transform());
    car->CarBodyPart = std::make_shared<Part>();
    car->CarBodyPart->Name = "车身";
    car->CarBodyPart->partType = Part::PartType::Body;
    car->CarBodyPart->Mass = 300;

    for (auto& slot : s.slots) {
        auto group = std::make_shared<PartGroup>(*slot);
        group->Parts.clear();
        // Beyond the body's panels and the wheels, parts sit behind others from most angles (in the
        // engine bay, behind the wheels, under the floor): drawn when some of them can show.
        const bool inner = slot->partType != Part::PartType::Body && !slot->GroupName.starts_with("Wheel");
        auto models = g.variants.find(slot->GroupName);
        bool first = true;
        for (auto& variant : slot->Parts) {
            auto part = std::make_shared<Part>(*variant);
            part->partGroup = group.get();
            if (auto angle = g.openingAngles.find(slot->GroupName); angle != g.openingAngles.end())
                part->interactionMenu.OpeningAngle = angle->second;
            if (models != g.variants.end() && !models->second.empty()) {
                int index = std::min<int>(CatalogueIndex(*s.data, slot->GroupName, variant->Name),
                                          static_cast<int>(models->second.size()) - 1);
                const PartModel& model = models->second[index];
                auto* go = MakeMeshObject(variant->Name, model.mesh.mesh, material(model.mesh.material),
                                          areas[slot->partType]);
                go->transform()->SetLocalPosition(model.position);
                go->transform()->SetLocalRotation(model.rotation);
                go->SetActive(first);
                go->GetComponent<eng::MeshRenderer>()->SetOcclusionTested(inner);
                part->gameobject = go;
                first = false;
            }
            group->Parts.push_back(std::move(part));
        }
        car->PartGroups.push_back(std::move(group));
    }
    car->colorVariations = MakeColorVariations(s.car);
    auto* sounds = eng::GameObject::Create("Sounds", root->transform());
    car->DoorOpenSound = AddWorkshopSound(sounds->transform(), Audio::CLIP_DOOR_OPEN);
    car->DoorCloseSound = AddWorkshopSound(sounds->transform(), Audio::CLIP_DOOR_CLOSE);
    car->ScrewDriverSound = AddWorkshopSound(sounds->transform(), Audio::CLIP_SCREWDRIVER);

    // The parts are seen by the workshop's tap picking but never collide: their colliders, added when
    // the car is created, must not hold the car off the ground that its wheels stand on.
    for (auto& [type, area] : areas) area->gameObject()->SetLayerRecursively(CAR_PARTS_LAYER);
    car->CarCollider->SetLayer(CAR_PARTS_LAYER);

    // Where the physics wheels hang: above each visible wheel by half their travel, so that a wheel
    // sprung to mid-travel is where the visible one is drawn. The vehicle rig puts the body, the
    // wheel colliders and the controller on them.
    auto* wheels = eng::GameObject::Create("WheelColliders", root->transform());
    const char* corners[] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i)
        eng::GameObject::Create(std::string("WheelCollider") + corners[i], wheels->transform())
            ->transform()
            ->SetLocalPosition(g.wheelCentre[i] + eng::vec3(0, WHEEL_TRAVEL / 2, 0));
    eng::GameObject::Create("CenterOfMass", root->transform())->transform()->SetLocalPosition(g.centreOfMass);
    AddVehicleRig(root, *car, g);
    return root;
}
}  // namespace

void RegisterCarPartsLayer() {
    eng::LayerMask::SetLayerName(CAR_PARTS_LAYER, CAR_PARTS_LAYER_NAME);
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::TryCurrent())
        for (int layer = 0; layer < 32; ++layer) world->IgnoreLayerCollision(CAR_PARTS_LAYER, layer, true);
}

std::shared_ptr<CarModel> MakeCarModel(const CatalogueData& data, const CarData& car) {
    auto shared = std::make_shared<Shared>();
    shared->slots = CarSlots(data, car);
    shared->geometry = CarGeometry::Make(car.shape, shared->slots);
    shared->data = &data;
    shared->car = car;
    auto model = std::make_shared<CarModel>();
    model->name = car.name;
    model->baseCarMass = car.baseMass;
    model->partGroups = shared->slots;
    model->colorVariations = MakeColorVariations(car);
    model->carTemplate =
        std::make_shared<const eng::Template>("Cars/" + car.name, [shared] { return BuildCar(*shared); });
    return model;
}

const PartModel* FindPartModel(const CarGeometry& geometry, const CatalogueData& data,
                               const std::string& slot, const std::string& variant) {
    auto it = geometry.variants.find(slot);
    if (it == geometry.variants.end() || it->second.empty()) return nullptr;
    int index = std::min<int>(CatalogueIndex(data, slot, variant), static_cast<int>(it->second.size()) - 1);
    return &it->second[index];
}

}  // namespace content
