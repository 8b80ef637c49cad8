/*
 * Copies a render mesh's geometry into a new physics mesh, and hands MeshCollider a callback that
 * does so for the mesh in an object's MeshFilter.
 */
#include "engine/MeshColliders.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace eng {

std::shared_ptr<const CollisionMesh> CollisionMeshOf(const Mesh& mesh) {
    auto out = std::make_shared<CollisionMesh>();
    out->vertices = mesh.vertices();
    out->triangles = mesh.triangles();
    return out;
}

void InstallMeshColliderSource() {
    MeshCollider::SetDefaultMeshSource([](const GameObject& go) -> std::shared_ptr<const CollisionMesh> {
        auto* filter = go.GetComponent<MeshFilter>();
        // No filter, or a filter without a mesh, gives null instead of an empty collision mesh.
        if (filter == nullptr || !filter->sharedMesh()) return nullptr;
        return CollisionMeshOf(*filter->sharedMesh());
    });
}

}  // namespace eng
