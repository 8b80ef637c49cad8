/*
 * Takes a part out of the car, lets the player rub it clean before a camera, and puts it back
 * repaired. StartState saves the part's pose, parent and layer, PreparePart then moves and
 * repaints it, and PlaceCamera frames it and adds the CleanInput that collects clean vertices.
 * UpdateState watches the share of those vertices and calls Finish once it passes CLEAN_SHARE.
 * Finish and Abandon both restore the part through PutPartBack, but only Finish sets its health
 * and opens the popup.
 */
#include "game/screens/minigame/FixPartMinigameState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/core/StateDependentBehaviour.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartGroup.h"
#include "game/localization/TranslationDefaults.h"
#include "game/screens/minigame/CleanInput.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/workshop/CarPart.h"
#include "game/workshop/RenderersBounds.h"
#include "game/workshop/RepairCarScene.h"
#include "game/workshop/camera/PlayerInputInfo.h"

using namespace Gameplay;

namespace {
std::shared_ptr<eng::Texture2D> Filled(eng::vec4 color) {
    const int n = FixPartMinigameState::DAMAGE_TEXTURE_SIZE;
    auto texture = eng::Texture2D::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) texture->SetPixel(x, y, color);
    texture->Apply();
    return texture;
}

// Where a camera looking along `forward` sees a box of these extents filling FRAMED_SHARE of the screen
// (its bounding sphere does; the box itself fills a little less).
eng::vec3 FramingPosition(eng::vec3 center, eng::vec3 extents, eng::vec3 forward, float fieldOfView,
                          float aspect) {
    // The floor keeps the distance above zero for a part without extent, so the camera does not
    // end up in its centre.
    const float radius = std::max(glm::length(extents), 0.01f);
    float tanHalf = std::tan(glm::radians(fieldOfView) / 2);
    // At 70 degrees tanHalf is about 0.70; an aspect of 0.5 halves it to 0.35, which doubles the
    // distance so the part also fits the width.
    if (aspect > 0 && aspect < 1) tanHalf *= aspect;  // a tall screen: the width is the limit
    const float distance = radius / (FixPartMinigameState::FRAMED_SHARE * tanHalf);
    return center - glm::normalize(forward) * distance;
}

// Falls back to layer 0 when no layer has this name: the result is used as a shift count for the
// culling mask, where a negative number is not allowed.
int RenderLayer() {
    int layer = eng::LayerMask::NameToLayer("Render");
    return layer >= 0 ? layer : 0;
}
}  // namespace

// Any name without "CutOff" gets the plain damage shader, including the empty name passed for a
// material that has no shader.
std::string FixPartMinigameState::DamageShaderFor(const std::string& shaderName) {
    return shaderName.find("CutOff") != std::string::npos ? "_X/Diffuse + CutOff + Damage"
                                                          : "_X/Diffuse + Damage";
}

// Gives 0 while there is no input component, and for a part without vertices, where the division
// would be by zero.
float FixPartMinigameState::CleanShare() const {
    auto* input = playerInput.Get();
    if (input == nullptr || visibleVertices <= 0) return 0;
    return static_cast<float>(input->cleanVerticesIndices.size()) / static_cast<float>(visibleVertices);
}

// Measured against the goal, not the whole part: a clean share of half CLEAN_SHARE gives 0.5,
// shown as 50. Rubbing past the goal stays at 1.
float FixPartMinigameState::Progress() const {
    return std::clamp(CleanShare() / CLEAN_SHARE, 0.0f, 1.0f);
}

void FixPartMinigameState::StartState(StartParameterPtr parameter) {
    GameplayState::StartState(parameter);
    startParameter = StartParameterAs<FixPartMinigameStateStartParameter>(parameter);
    // Thrown before the part is moved or repainted.
    if (!startParameter || startParameter->part == nullptr || !startParameter->part->gameobject)
        throw std::runtime_error("FixPartMinigameState needs the part to repair");
    FixPartMinigameStateConnector* ui = connector();
    // CleanInput takes its finger from PlayerInputInfo, so the input area is set to this screen's
    // drag button before any rubbing.
    PlayerInputInfo::inputArea = DragArea::Of(ui->dragButton.Get());
    isEnding = false;
    partGO = startParameter->part->gameobject;
    eng::Transform* t = partGO->transform();
    // Position and angles are world values but the scale is local. PutPartBack writes them back in
    // the same terms.
    startPosition = t->position();
    startRotation = t->eulerAngles();
    startScale = t->localScale();
    startParent = t->parent();
    startLayer = partGO->layer();
    // The order matters: PlaceCamera measures the part as PreparePart leaves it, and the progress
    // reads the input that PlaceCamera adds.
    PreparePart();
    PlaceCamera();
    ShowProgress();
}

void FixPartMinigameState::ShowProgress() {
    FixPartMinigameStateConnector* ui = connector();
    if (ui == nullptr) return;
    if (auto* bar = ui->progressBar.Get()) bar->SetProgress(Progress());
    if (auto* t = ui->progressText.Get()) {
        using Defaults = Common::Localization::TranslationDefaults;
        t->SetText(
            WorkshopUi::FillPlaceholder(WorkshopUi::WorkshopText(Defaults::MINIGAME_PROGRESS.key,
                                                                 Defaults::MINIGAME_PROGRESS.defaultText),
                                        0, std::to_string(static_cast<int>(Progress() * 100))));
    }
}

void FixPartMinigameState::PreparePart() {
    eng::GameObject* part = partGO.Get();
    // The temporary holder stands where the part was, so local position 0 keeps the part in place,
    // while scale 1 under it drops the scaling of the old parents.
    auto* fake = eng::GameObject::Create("fake");
    fake->transform()->SetPosition(startPosition);
    part->transform()->SetParent(fake->transform(), true);
    part->transform()->SetLocalPosition(eng::vec3(0));
    part->transform()->SetLocalScale(eng::vec3(1));
    holder = fake;
    partBack = false;

    part->SetLayerRecursively(RenderLayer());
    auto* filter = part->GetComponent<eng::MeshFilter>();
    // CleanInput rubs only when its ray hits this very object, so the part needs an enabled
    // collider; one is added if it has none.
    auto* collider = part->GetComponent<eng::MeshCollider>();
    if (collider == nullptr) collider = part->AddComponent<eng::MeshCollider>();
    if (filter != nullptr && filter->sharedMesh())
        collider->SetMesh(filter->sharedMesh()->vertices(), filter->sharedMesh()->triangles());
    collider->SetConvex(true);
    collider->SetEnabled(true);
    for (auto* child : part->transform()->children()) child->gameObject()->SetActive(false);

    // The damage look, on this renderer's own materials so the rest of the car keeps its look.
    startShaders.clear();
    if (auto* renderer = part->GetComponent<eng::MeshRenderer>()) {
        auto dirt = Filled({1, 0, 0, 0.5f}), repaired = Filled({0, 1, 0, 0.5f});
        for (const auto& material : renderer->materials()) {
            // One entry per material, null shaders included, so that index i still means the same
            // material when PutPartBack restores them.
            startShaders.push_back(material->shader());
            const std::string name = material->shader() != nullptr ? material->shader()->name() : "";
            material->SetShader(eng::Shader::Find(DamageShaderFor(name)));
            material->SetTexture("_ColorTex", dirt);
            material->SetTexture("_FixedTex", repaired);
            // Keeps the material's tint and clears only its alpha.
            eng::vec4 c = material->color();
            material->SetColor({c.r, c.g, c.b, 0});
        }
    }
    // Every vertex starts dirty.
    visibleVertices = 0;
    if (filter != nullptr && filter->sharedMesh()) {
        const auto& mesh = filter->mesh();
        mesh->SetColors(std::vector<eng::vec4>(mesh->vertices().size(), eng::vec4(0, 0, 0, INITIAL_ALPHA)));
        // Despite the name this counts the whole mesh, which matches CleanInput: it projects and
        // cleans vertices on the far side too.
        visibleVertices = mesh->vertexCount();
    }
    eng::Log::Warning("Vertices count: " + std::to_string(visibleVertices) +
                      " visible: " + std::to_string(visibleVertices));
    StateDependentBehaviour::Add(fake, this);
    if (auto& scene = GlobalData::repairCarScene) scene->EnableCar(false);
}

void FixPartMinigameState::PlaceCamera() {
    FixPartMinigameStateConnector* ui = connector();
    // A camera that comes with the template is used as it is. One made here is also kept in
    // ownCamera, so that FinishState destroys only that one.
    if (!ui->cam) {
        auto* go = eng::GameObject::Create("MinigameCamera");
        auto* camera = go->AddComponent<eng::Camera>();
        camera->cullingMask = 1u << RenderLayer();
        // A backdrop of its own: the part alone, not over the workshop it was taken from.
        camera->clearFlags = eng::CameraClearFlags::SolidColor;
        camera->backgroundColor = eng::vec4(0.17f, 0.2f, 0.23f, 1);
        camera->depth = 10;
        camera->fieldOfView = 70;
        ownCamera = go;
        ui->cam = camera;
    }
    partCamera = ui->cam;
    // A small part is framed from close by, where a more distant near plane could cut into it.
    partCamera->nearClipPlane = 0.01f;

    // Seen from where the workshop camera stood, but close: the part's bounds fill FRAMED_SHARE of
    // the screen, so that a finger can tell where it rubs.
    eng::quat cameraRotation(1, 0, 0, 0);
    auto& scene = GlobalData::repairCarScene;
    // Without a workshop camera the identity rotation stays and the part is viewed along +Z.
    if (scene && scene->garageCamera && scene->garageCamera->cameraController)
        cameraRotation = scene->garageCamera->cameraController->transform()->rotation();
    // The centre of these bounds is used as an offset from the part's position, so the two are
    // added to get the point to look at.
    const eng::Bounds bounds = RenderersBounds::MaximumBounds(*partGO.Get());
    partCamera->transform()->SetPositionAndRotation(
        FramingPosition(partGO->transform()->position() + bounds.center, bounds.extents,
                        cameraRotation * eng::vec3(0, 0, 1), partCamera->fieldOfView, partCamera->aspect()),
        cameraRotation);
    auto* input = partCamera->gameObject()->AddComponent<CleanInput>();
    // Must follow the placing of the camera: Init projects the vertices through it once, and a
    // later move would leave the screen points out of date.
    input->Init(partGO.Get(), partCamera.Get(), HIT_DIST);
    playerInput = input;
}

void FixPartMinigameState::UpdateState() {
    GameplayState::UpdateState();
    // After Finish has run, further updates must not open a second popup.
    if (isEnding) return;
    ShowProgress();
    // Strictly above the goal: at exact equality the text already reads 100, but the rubbing goes
    // on.
    if (CleanShare() > CLEAN_SHARE) Finish();
}

// The popup comes the moment the part counts as clean: a fade and a pause before it read as the game
// not noticing the repair.
void FixPartMinigameState::Finish() {
    isEnding = true;
    PutPartBack();
    Part* part = startParameter->part;
    part->Health = 100;
    part->HealthKnown = true;
    GenericPopup popup;
    popup.messageKey = "replace.part.fixed";
    popup.messageDefault = "部分已修复！";
    // Finish itself pops nothing; the screen is left when this button is pressed.
    popup.right =
        GenericPopup::Button{"ok", "好的", [] { machine()->PopStatesUntil<RepairCarOverviewState>(); }};
    GenericPopupState::Show(std::move(popup));
}

void FixPartMinigameState::PutPartBack() {
    eng::GameObject* part = partGO.Get();
    // A second call does nothing, so abandoning after Finish does not restore the part twice.
    if (part == nullptr || partBack) return;
    partBack = true;
    if (auto* renderer = part->GetComponent<eng::MeshRenderer>()) {
        const auto& materials = renderer->materials();
        // Stops at the shorter of the two lists and skips materials that had no shader to begin
        // with.
        for (std::size_t i = 0; i < materials.size() && i < startShaders.size(); ++i)
            if (startShaders[i] != nullptr) materials[i]->SetShader(startShaders[i]);
    }
    eng::Transform* t = part->transform();
    // The parent comes first: re-parenting with the world pose kept rewrites the local values, so
    // a scale set before it would be lost.
    t->SetParent(startParent.Get(), true);
    t->SetPosition(startPosition);
    t->SetEulerAngles(startRotation);
    t->SetLocalScale(startScale);
    part->SetLayerRecursively(startLayer);
    if (auto& scene = GlobalData::repairCarScene) scene->EnableAll(true);
    for (auto* child : t->children()) child->gameObject()->SetActive(true);
}

// Leaves without a repair: the part returns to the car and its health is not touched.
void FixPartMinigameState::Abandon() {
    PutPartBack();
    machine()->PopStatesUntil<RepairCarOverviewState>();
}

void FixPartMinigameState::FinishState() {
    GameplayState::FinishState();
    // Destroyed on its own, since it may sit on a template camera that is not destroyed here.
    if (auto* input = playerInput.Get()) eng::Object::Destroy(input);
    playerInput.Reset();
    if (auto* go = ownCamera.Get()) {
        eng::Object::Destroy(go);
        // The base state has already finished at this point, so the connector may be gone.
        if (connector() != nullptr) connector()->cam.Reset();
    }
    ownCamera.Reset();
}
