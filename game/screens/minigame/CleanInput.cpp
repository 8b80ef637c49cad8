/*
 * Turns a pressed finger into cleaned vertices. Init projects the part's vertices to screen
 * points, Update checks with a ray that the finger is on the part, and RubAt fades the vertex
 * alpha around it. The indices of clean vertices gather in a set whose size tells how far the work
 * has come.
 */
#include "game/screens/minigame/CleanInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "game/utils/Easing.h"
#include "game/workshop/camera/PlayerInputInfo.h"

namespace Gameplay {

void CleanInput::Init(eng::GameObject* part, eng::Camera* partCamera, float hitDistance) {
    partFilter = part->GetComponent<eng::MeshFilter>();
    cam = partCamera;
    hitDist = hitDistance;
    cleanVerticesIndices.clear();
    vertexToScreenSpace.clear();
    if (!partFilter) return;
    const auto& mesh = partFilter->mesh();
    eng::Transform* t = part->transform();
    for (const eng::vec3& v : mesh->vertices()) {
        const eng::vec3 screen = partCamera->WorldToScreenPoint(t->TransformPoint(v));
        vertexToScreenSpace.push_back({screen.x, screen.y});
    }
}

void CleanInput::Update() {
    inputInfo = PlayerInputInfo::ConstructInputInfo();
    if (!inputInfo.TouchDetected() || !cam || !partFilter) return;
    // Only a finger over the part itself rubs.
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(cam->ScreenPointToRay(inputInfo.position), hit)) return;
    if (hit.gameObject() != partFilter->gameObject()) return;
    RubAt({inputInfo.position.x, inputInfo.position.y});
}

void CleanInput::RubAt(eng::vec2 finger) {
    if (!partFilter) return;
    const auto& mesh = partFilter->mesh();
    std::vector<eng::vec4> colors = mesh->colors();
    // Gives the mesh one colour per projected vertex, so index i fits both lists; colours it
    // lacked start as fresh dirt.
    colors.resize(vertexToScreenSpace.size(), eng::vec4(0, 0, 0, 0.5f));
    const eng::vec4 clean(0, 0, 0, 0);
    // Every vertex counts, those on the far side of the part too: they project onto the screen as well.
    for (std::size_t i = 0; i < vertexToScreenSpace.size(); ++i) {
        // With hitDist 70, a vertex 35 pixels away gets an easing input of 0.5, one right under
        // the finger gets 1, and one at 70 or beyond is left alone.
        const float d = glm::length(vertexToScreenSpace[i] - finger);
        if (d < hitDist)
            colors[i] = Common::Utils::Easing::EaseColor(Common::Utils::EaseType::InSine, colors[i], clean,
                                                         std::clamp(1 - d / hitDist, 0.0f, 1.0f));
        // The set ignores repeats, so rubbing the same spot again does not raise the count.
        if (std::abs(colors[i].a) < CLEAN_BELOW) cleanVerticesIndices.insert(static_cast<int>(i));
    }
    mesh->SetColors(std::move(colors));
}

}  // namespace Gameplay
