/*
 * Compares the camera's height with a threshold on each update and switches only the platform's
 * renderer, leaving its object active.
 */
#include "game/workshop/camera/DeactivatePlatformWhenUnderGround.h"

#include "engine/core/GameObject.h"
#include "game/workshop/RenderersBounds.h"

namespace Gameplay {

void DeactivatePlatformWhenUnderGround::Init(eng::GameObject* platform) {
    // Without a platform nothing is changed, so Update stays idle unless an earlier one was set.
    if (platform == nullptr) return;
    platformRenderer = platform->GetComponent<eng::MeshRenderer>();
    eng::Bounds box = RenderersBounds::MaximumBounds(*platform);
    point = platform->transform()->position().y - (box.min().y + box.center.y) / 2;
}

void DeactivatePlatformWhenUnderGround::Update() {
    if (auto* renderer = platformRenderer.Get()) renderer->SetEnabled(transform()->position().y > point);
}

}  // namespace Gameplay
