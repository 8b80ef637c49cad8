/*
 * Clones the shared mesh when a caller first asks for its own, and returns that clone until
 * SetSharedMesh() replaces it.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace eng {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    shared = std::move(mesh);
    ownCopy = false;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!ownCopy && shared) {
        shared = shared->Clone();
        ownCopy = true;
    }
    return shared;
}

}  // namespace eng
