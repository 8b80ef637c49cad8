/*
 * Ties an object's mesh to its materials and keeps a registry of the live renderers. Constructors
 * add to the registry and the destructor removes from it. Materials stay shared until materials()
 * or material() is called, which swaps in copies; the mesh is looked up through the object's
 * MeshFilter on each call.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace eng {

namespace {
// Built on first use, so a renderer constructed during static initialization finds it ready.
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
}  // namespace

MeshRenderer::MeshRenderer() {
    Registry().push_back(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) : MeshRenderer() {
    if (material) shared.push_back(std::move(material));
}

MeshRenderer::~MeshRenderer() {
    auto& r = Registry();
    // std::remove keeps the others in order, so All() stays in creation order.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}

bool MeshRenderer::isShown() const {
    return enabledFlag && gameObject() != nullptr && gameObject()->activeInHierarchy() &&
           !IsDestroyRequested();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    shared = std::move(materials);
    ownCopies = false;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (shared.empty())
        shared.push_back(std::move(m));
    else
        shared[0] = std::move(m);
    ownCopies = false;
}

// The copies replace the entries of `shared`, so sharedMaterials() returns them too from then on.
// Empty slots stay null.
const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    if (!ownCopies) {
        for (auto& m : shared)
            if (m) m = std::make_shared<Material>(*m);
        ownCopies = true;
    }
    return shared;
}

std::shared_ptr<Material> MeshRenderer::material() {
    auto& m = materials();
    return m.empty() ? nullptr : m[0];
}

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    if (gameObject() == nullptr) return nullptr;
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    if (gameObject() == nullptr) return {};
    auto m = mesh();
    const mat4& world = transform()->localToWorldMatrix();
    if (!m) {
        Bounds b;
        // The fourth column of the world matrix is the object's position.
        b.center = vec3(world[3]);
        return b;
    }
    return m->bounds().Transformed(world);
}

}  // namespace eng
