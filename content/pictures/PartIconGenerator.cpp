/*
 * Photographs meshes one after another with a temporary rig of camera, light and one subject
 * object. RenderAll collects the parts that have a preview object and passes them to Render. For
 * each request the subject borrows the source's mesh and materials, the camera is placed to fit,
 * and the rendered image is read back into a texture of its own. The rig is removed at the end,
 * also when drawing stops early.
 */
#include "content/pictures/PartIconGenerator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/economy/PartsConfig.h"

namespace content {

namespace {
constexpr int ICON_LAYER = 31;  // seen by the icon camera only
}

// The requests point straight at each part's Icon, so the parts have to stay where they are until
// Render returns.
int PartIconGenerator::RenderAll(Gameplay::PartsConfig& parts) {
    std::vector<Request> requests;
    for (Gameplay::Part* part : parts.GetAllParts())
        if (part->gameobject) requests.push_back({part->gameobject.Get(), &part->Icon});
    return Render(requests);
}

int PartIconGenerator::Render(const std::vector<Request>& requests) {
    eng::Renderer* renderer = eng::Renderer::Current();
    // Checked before anything is created, so without GL no rig is left behind and the icons stay
    // untouched.
    if (renderer == nullptr || !renderer->hasGL()) return 0;
    eng::LayerMask::SetLayerName(ICON_LAYER, "Icons");
    auto* rig = eng::GameObject::Create("IconRig");
    auto* cameraObject = eng::GameObject::Create("IconCamera", rig->transform());
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->cullingMask = 1u << ICON_LAYER;
    camera->backgroundColor = eng::vec4(0, 0, 0, 0);
    camera->fieldOfView = 30;
    camera->nearClipPlane = 0.01f;
    auto target = eng::RenderTexture::Create(SIZE, SIZE);
    camera->SetTargetTexture(target);
    // Seen from above the front-left; lit from over the camera's shoulder.
    const eng::vec3 direction = glm::normalize(eng::vec3(-0.6f, 0.55f, 0.8f));
    auto* lightObject = eng::GameObject::Create("IconLight", rig->transform());
    // The light starts from the camera's line of sight and is turned further down and towards +X,
    // so that faces at different angles get different shades.
    lightObject->transform()->SetRotation(
        eng::LookRotation(glm::normalize(-direction + eng::vec3(0.35f, -0.25f, 0))));
    lightObject->AddComponent<eng::Light>()->intensity = 1.3f;
    auto* holder = eng::GameObject::Create("IconSubject", rig->transform());
    holder->SetLayer(ICON_LAYER);
    auto* filter = holder->AddComponent<eng::MeshFilter>();
    auto* meshRenderer = holder->AddComponent<eng::MeshRenderer>();

    int drawn = 0;
    for (const Request& request : requests) {
        // Requests that cannot be drawn are skipped and not counted; the others still go ahead.
        if (request.source == nullptr || request.picture == nullptr) continue;
        auto* source = request.source->GetComponent<eng::MeshFilter>();
        auto* sourceRenderer = request.source->GetComponent<eng::MeshRenderer>();
        if (source == nullptr || sourceRenderer == nullptr || !source->sharedMesh()) continue;
        // Only mesh and materials are borrowed, so the source's own position, rotation and scale
        // do not show in the icon.
        filter->SetSharedMesh(source->sharedMesh());
        meshRenderer->SetSharedMaterials(sourceRenderer->sharedMaterials());
        // Framed whatever its size.
        eng::Bounds b = source->sharedMesh()->bounds();
        // The floor keeps the camera at least 0.05 x 4 = 0.2 away, so a tiny or empty mesh neither
        // falls inside the near plane at 0.01 nor puts the camera on the point it looks at.
        float radius = std::max(0.05f, glm::length(b.extents));
        // At 4 radii a 30 degree view takes in a sphere of 4 x sin 15 = 1.035 radii, so the mesh
        // fits with a thin margin from any side.
        cameraObject->transform()->SetPosition(b.center + direction * radius * 4.0f);
        cameraObject->transform()->LookAt(b.center);
        // A failed render or read-back ends the whole run; icons finished before it keep their
        // sprites and are counted.
        if (!renderer->RenderCamera(*camera)) break;
        // The render target is reused by the next request, so each icon needs its own copy of the
        // pixels.
        auto texture = eng::Texture2D::Create(SIZE, SIZE);
        if (!texture->ReadPixels(*target)) break;
        texture->Apply();
        request.picture->sprite = eng::Sprite::Create(texture);
        eng::Resources::RegisterValue<eng::Sprite>(request.picture->name, request.picture->sprite);
        ++drawn;
    }
    eng::Object::DestroyImmediate(rig);
    return drawn;
}

}  // namespace content
