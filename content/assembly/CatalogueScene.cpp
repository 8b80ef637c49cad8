/*
 * Turns the catalogue data into named resources, garage scenes and the GameConfig object tree.
 * MadeFor builds the costly cars, pictures, templates and tool props, and both RegisterCatalogue
 * and BuildGameConfig take them from that shared cache. RegisterCatalogue publishes them by name
 * and registers a builder for each garage scene. BuildGameConfig assembles parts, tools, customer
 * photos, cars and garages under one root, makes the config current, checks it and then has the
 * icons drawn. A garage scene built while a config is current is checked against it as well.
 */
#include "content/assembly/CatalogueScene.h"

#include "content/cars/CarTemplate.h"
#include "content/garages/GarageGenerator.h"
#include "content/garages/GaragePictureRenderer.h"
#include "content/geometry/EngineMesh.h"
#include "content/pictures/PartIconGenerator.h"
#include "content/pictures/PortraitGenerator.h"
#include "content/track/TestTrackGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/economy/CatalogueCheck.h"
#include "game/economy/EconomyInputs.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/JobsConfig.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"
#include "game/model/modules/BalanceCatalogue.h"

namespace content {

using namespace Gameplay;

namespace {
// The lists keep catalogue order: index i in garagePictures, portraits and toolProps belongs to
// garage, customer and tool i of the same CatalogueData. Code below pairs them by index alone, so
// an entry must not be skipped or reordered.
struct Made {
    std::vector<std::shared_ptr<CarModel>> cars;
    std::vector<std::shared_ptr<eng::Sprite>> garagePictures;
    std::vector<std::shared_ptr<eng::Sprite>> portraits;
    eng::TemplatePtr testWorld;
    eng::TemplatePtr camera;
    CarGeometry previewGeometry;
    std::vector<std::shared_ptr<const MeshData>> toolProps;
    // True once rendered photos have replaced the drawn garagePictures, so that later configs
    // reuse them instead of rendering again.
    bool garagesPhotographed = false;
};

// Made once per catalogue for the whole run: meshes and pictures are shared by every scene.
Made& MadeFor(const CatalogueData& data) {
    // The key is the catalogue's address, not its content. The data has to stay in place for as
    // long as the cache is used, and a change made to it after the first call does not reach the
    // entry.
    static std::map<const CatalogueData*, std::unique_ptr<Made>> made;
    auto& entry = made[&data];
    if (entry) return *entry;
    entry = std::make_unique<Made>();
    for (auto& car : data.cars) entry->cars.push_back(MakeCarModel(data, car));
    for (auto& garage : data.garages) entry->garagePictures.push_back(GarageGenerator::Picture(garage));
    for (std::size_t i = 0; i < data.customers.size(); ++i)
        entry->portraits.push_back(eng::Sprite::Create(PortraitGenerator::Draw(static_cast<int>(i))));
    for (std::size_t i = 0; i < data.tools.size(); ++i)
        entry->toolProps.push_back(std::make_shared<const MeshData>(
            GarageGenerator::ToolProp(static_cast<int>(i), eng::vec4(0.458f, 0.812f, 0.855f, 1))));
    entry->testWorld = TestTrackGenerator::MakeTemplate();
    entry->camera = std::make_shared<const eng::Template>("WorkshopCamera", [] {
        auto* controller = eng::GameObject::Create("CameraController");
        auto* cameraObject = eng::GameObject::Create("Camera", controller->transform());
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<eng::Camera>();
        camera->fieldOfView = 45;
        camera->nearClipPlane = 0.1f;
        camera->backgroundColor = eng::vec4(0.2f, 0.22f, 0.25f, 1);
        // The part under hand repair goes on the layer "Render", which only the minigame's own camera
        // draws: seen by this one too, it showed twice.
        if (const int minigame = eng::LayerMask::NameToLayer("Render"); minigame >= 0)
            camera->cullingMask = eng::LayerMask::Everything & ~(1u << minigame);
        // The controller is the root and the camera its child, so moving or turning the controller
        // carries the camera along.
        return controller;
    });
    // Part previews come from the first car's shapes (icons are drawn from them).
    entry->previewGeometry = CarGeometry::Make(data.cars.empty() ? "hatchback" : data.cars.front().shape, {});
    return *entry;
}
}  // namespace

void RegisterCatalogue(const CatalogueData& data) {
    RegisterCarPartsLayer();
    Made& made = MadeFor(data);
    const int garages = static_cast<int>(data.garages.size()), tools = static_cast<int>(data.tools.size());
    // The counts are captured by value, since the source function is kept and called after this
    // function has returned.
    Common::Managers::SetBalanceCatalogueSource([garages, tools] {
        return Common::Managers::BalanceCatalogue{garages, tools};
    });
    EconomyInputs::SetDefaultToolCount(tools);
    for (std::size_t i = 0; i < data.customers.size(); ++i)
        eng::Resources::RegisterValue<eng::Sprite>(data.customers[i].photo, made.portraits[i]);
    for (std::size_t i = 0; i < data.garages.size(); ++i) {
        eng::Resources::RegisterValue<eng::Sprite>("Garages/" + data.garages[i].scene,
                                                   made.garagePictures[i]);
        // The scene builder gets its own copy of the garage, because it runs when the scene is
        // loaded, long after this loop has ended.
        const GarageData garage = data.garages[i];
        eng::SceneManager::RegisterScene(garage.scene, [garage, i, tools](eng::Scene) {
            eng::GameObject* root = GarageGenerator::Build(garage, static_cast<int>(i), tools);
            // Without a current config there is nothing to check the garage against, so the scene
            // is then built unchecked.
            if (GameConfig::instance) {
                try {
                    CatalogueCheck::CheckGarage(*root->GetComponent<GarageConfig>(), *GameConfig::instance,
                                                garage.scene);
                } catch (const CatalogueError& e) {
                    eng::Log::Error(e.what());
                    // Logged and then passed on, so that a garage which does not fit the config
                    // ends the build here instead of coming into play.
                    throw;
                }
            }
        });
    }
    // A TemplatePtr points to a const template while the registry takes a pointer to a non-const
    // one, so the const is cast away for the registration. The template is shared and must still
    // be treated as read-only.
    auto registerTemplate = [](const std::string& path, const eng::TemplatePtr& t) {
        eng::Resources::RegisterValue<eng::Template>(path, std::const_pointer_cast<eng::Template>(t));
    };
    for (auto& car : made.cars) {
        registerTemplate("Cars/" + car->name, car->carTemplate);
        for (auto& variation : car->colorVariations)
            eng::Resources::RegisterValue<eng::Sprite>(variation.icon.name, variation.icon.sprite);
    }
    registerTemplate("TestWorld", made.testWorld);
    registerTemplate("WorkshopCamera", made.camera);
}

namespace {
// Each variant has a preview object (the default variant of a slot active): the generator prices a
// slot by its active variant, and the part icons are drawn from these meshes.
void AddAreas(const CatalogueData& data, Made& made, PartsConfig& parts, eng::GameObject* previews,
              const std::shared_ptr<eng::Material>& material) {
    // Painted panels are white until a job paints the car, and white hardly shows on the shop's light
    // rows: their previews (and so their icons) are painted a mid blue-grey.
    auto paint = eng::Material::Create("_X/Vertex Color", "PartPreviewPaint");
    paint->SetColor(eng::vec4(0.42f, 0.52f, 0.66f, 1));
    for (auto& area : data.areas) {
        // Copying the area also copies its shared pointers to the catalogue's own slots. The list
        // is therefore cleared and refilled with new PartGroup and Part objects, and the same is
        // done for each slot below. Otherwise the icon names and preview objects set here would be
        // written into the catalogue.
        PartTypesGroup copy = area;
        copy.parts.clear();
        for (auto& slot : area.parts) {
            auto group = std::make_shared<PartGroup>(*slot);
            group->Parts.clear();
            bool first = true;
            for (auto& variant : slot->Parts) {
                auto part = std::make_shared<Part>(*variant);
                // The address stays good after the moves below, because they move the shared
                // pointer and not the PartGroup it points to.
                part->partGroup = group.get();
                part->Icon.name = "PartIcons/" + part->Name;
                // A variant without a model in the preview geometry gets an empty object, so a
                // slot whose first variant has no mesh still has an active variant.
                eng::GameObject* go = nullptr;
                if (const PartModel* model =
                        FindPartModel(made.previewGeometry, data, slot->GroupName, variant->Name))
                    go = MakeMeshObject(variant->Name, model->mesh.mesh,
                                        model->mesh.material == "CarPaint" ? paint : material,
                                        previews->transform());
                else
                    go = eng::GameObject::Create(variant->Name, previews->transform());
                // Only the first variant in catalogue order is active: a slot with three variants
                // gets one active object and two inactive ones. Reordering the variants therefore
                // changes the slot's default.
                go->SetActive(first);
                first = false;
                part->gameobject = go;
                group->Parts.push_back(std::move(part));
            }
            copy.parts.push_back(std::move(group));
        }
        parts.partGroups.push_back(std::move(copy));
    }
}

// A tool's icon is drawn from the prop that shows it on the garages' tool boards: the requests for
// those icons are returned.
std::vector<PartIconGenerator::Request> AddTools(const CatalogueData& data, Made& made,
                                                 UpgradesConfig& upgrades, eng::GameObject* previews,
                                                 const std::shared_ptr<eng::Material>& material) {
    std::vector<PartIconGenerator::Request> toolIcons;
    for (std::size_t i = 0; i < data.tools.size(); ++i) {
        const ToolData& t = data.tools[i];
        auto* tool = eng::GameObject::Create(t.name, upgrades.transform())->AddComponent<Tool>();
        tool->toolName = t.name;
        tool->unlockedPartGroups = t.unlocks;
        tool->icon.name = "ToolIcons/" + t.name;
        upgrades.toolsDetails.emplace_back(tool);
        // The request points at the icon inside the Tool component, so the tool must stay alive
        // until PartIconGenerator::Render has worked through the list.
        toolIcons.push_back(
            {MakeMeshObject(t.name, made.toolProps[i], material, previews->transform()), &tool->icon});
    }
    return toolIcons;
}

// Once GL is there, the garage list shows the garages themselves instead of the drawn pictures.
void AddGarages(const CatalogueData& data, Made& made, GameConfig& config) {
    if (!made.garagesPhotographed) {
        auto photos = GaragePictureRenderer::RenderAll(data, made.cars);
        // Photos are taken over only as a full set, since they are matched to garages by index.
        // With four garages and three photos the drawn pictures stay, and the flag stays false, so
        // the next config tries again.
        if (photos.size() == data.garages.size()) {
            made.garagePictures = std::move(photos);
            made.garagesPhotographed = true;
            // These are the names RegisterCatalogue gave the drawn pictures, so the resources and
            // garageDetails are both given the photo.
            for (std::size_t i = 0; i < data.garages.size(); ++i)
                eng::Resources::RegisterValue<eng::Sprite>("Garages/" + data.garages[i].scene,
                                                           made.garagePictures[i]);
        }
    }
    // Runs for each new config, after the possible swap above, so its list holds whichever
    // pictures are current.
    for (std::size_t i = 0; i < data.garages.size(); ++i)
        config.garageDetails.push_back(
            {{"Garages/" + data.garages[i].scene, made.garagePictures[i]}, data.garages[i].scene});
}
}  // namespace

// Each call builds a new object tree but reuses the cached meshes and pictures. Throws
// CatalogueError if the check fails, and by then the new config has already been made current.
eng::GameObject* BuildGameConfig(const CatalogueData& data, eng::Transform* parent) {
    Made& made = MadeFor(data);
    auto* root = eng::GameObject::Create("GameConfig", parent);
    auto* config = root->AddComponent<GameConfig>();
    auto* parts = eng::GameObject::Create("PartsConfig", root->transform())->AddComponent<PartsConfig>();
    auto* upgrades =
        eng::GameObject::Create("UpgradesConfig", root->transform())->AddComponent<UpgradesConfig>();
    auto* jobs = eng::GameObject::Create("JobsConfig", root->transform())->AddComponent<JobsConfig>();
    auto* previews = eng::GameObject::Create("PartPreviews", parts->transform());
    // The inactive parent keeps the previews out of the picture, while the flag AddAreas sets on
    // each child still marks the default variant.
    previews->SetActive(false);
    auto material = eng::Material::Create("_X/Vertex Color", "PartPreview");
    material->SetColor(eng::vec4(0.85f, 0.86f, 0.88f, 1));

    AddAreas(data, made, *parts, previews, material);
    std::vector<PartIconGenerator::Request> toolIcons = AddTools(data, made, *upgrades, previews, material);
    for (std::size_t i = 0; i < data.customers.size(); ++i)
        jobs->customerPhotos.push_back({data.customers[i].photo, made.portraits[i]});
    for (auto& car : made.cars) config->cars.push_back(car);
    AddGarages(data, made, *config);
    config->testWorldTemplate = made.testWorld;
    config->cameraTemplate = made.camera;

    // Live at once, so that the model's modules and the check see it before the first frame.
    config->MakeCurrent();
    // Both calls come after the part groups and customer photos have been filled in, and before
    // the check goes through the config.
    parts->BuildIndices();
    jobs->RebuildTexts();
    EconomyInputs::SetDefaultToolCount(static_cast<int>(data.tools.size()));
    try {
        CatalogueCheck::Check(*config, EconomyInputs::upgradesBalance(),
                              EconomyInputs::jobsBalance().PartsDepthSummarizedMultiplier());
    } catch (const CatalogueError& e) {
        eng::Log::Error(e.what());
        throw;
    }
    // Icons come last, so a catalogue that fails the check costs no rendering. They need the
    // preview objects made by AddAreas and AddTools, which must not be destroyed before this
    // point.
    PartIconGenerator::RenderAll(*parts);
    PartIconGenerator::Render(toolIcons);
    return root;
}

}  // namespace content
