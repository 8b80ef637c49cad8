/*
 * Swaps a renderer's shaders for the highlight shader and keeps the originals in worn, one entry
 * per renderer, until Clear puts them back. Show adds or recolours an entry; Wears, Worn and
 * ColorOf just read the list. Entries hold handles, so one whose renderer was destroyed reads as
 * null and is dropped by the next Clear.
 */
#include "game/workshop/PartLooks.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Gameplay {

void PartLooks::Show(eng::MeshRenderer& renderer, const eng::vec4& color) {
    Entry* entry = nullptr;
    for (auto& e : worn)
        if (e.renderer.Get() == &renderer) entry = &e;
    // The originals are saved on the first Show only; a second save would record the highlight
    // shader as the part's own.
    if (entry == nullptr) {
        Entry fresh;
        fresh.renderer = &renderer;
        eng::Shader* shader = eng::Shader::Find(LOOK_SHADER);
        for (auto& material : renderer.materials()) {
            fresh.shaders.push_back(material->shader());
            if (shader != nullptr) material->SetShader(shader);
        }
        worn.push_back(std::move(fresh));
        entry = &worn.back();
    }
    entry->color = color;
    // Set again each time: the selection's highlight may have left its own colour on the material.
    for (auto& material : renderer.materials())
        if (material->GetColor("_HighlightColor") != color) material->SetColor("_HighlightColor", color);
}

void PartLooks::Clear(const eng::MeshRenderer* renderer) {
    for (auto& entry : worn) {
        auto* r = entry.renderer.Get();
        if (r == nullptr || r != renderer) continue;
        const auto& materials = r->materials();
        for (std::size_t i = 0; i < materials.size() && i < entry.shaders.size(); ++i)
            materials[i]->SetShader(entry.shaders[i]);
    }
    // Erased only after the shaders are back, since the entry holds the saved copy.
    std::erase_if(worn, [renderer](const Entry& e) { return !e.renderer || e.renderer.Get() == renderer; });
}

void PartLooks::ClearAll() {
    // Worn returns a separate list, so Clear can erase from worn during the loop.
    for (eng::MeshRenderer* r : Worn()) Clear(r);
    worn.clear();
}

bool PartLooks::Wears(const eng::MeshRenderer* renderer) const {
    for (const auto& e : worn)
        if (e.renderer.Get() == renderer) return true;
    return false;
}

std::vector<eng::MeshRenderer*> PartLooks::Worn() const {
    std::vector<eng::MeshRenderer*> out;
    for (const auto& e : worn)
        if (auto* r = e.renderer.Get()) out.push_back(r);
    return out;
}

eng::vec4 PartLooks::ColorOf(const eng::MeshRenderer* renderer) const {
    for (const auto& e : worn)
        if (e.renderer.Get() == renderer) return e.color;
    return eng::vec4(0);
}

}  // namespace Gameplay
