/*
 * Recolours a car by walking its mesh renderers and changing the materials that match the paint
 * job.
 */
#include "game/workshop/ApplyColorToCar.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Misc {

void ApplyColorToCar(eng::GameObject* car, const Gameplay::CarColorVariation& colorVariation) {
    if (car == nullptr) return;
    for (auto* renderer : car->GetComponentsInChildren<eng::MeshRenderer>(true))
        for (auto& material : renderer->sharedMaterials()) {
            // The match is a case-sensitive substring test: "Paint" finds "CarPaint_01" but not
            // "carpaint". Empty material slots are skipped.
            if (!material || material->GetName().find(colorVariation.materialToChange) == std::string::npos)
                continue;
            if (colorVariation.textureToChange)
                material->SetTexture("_MainTex", colorVariation.textureToChange);
            else
                material->SetColor("_Color", colorVariation.color);
        }
}

}  // namespace Misc
