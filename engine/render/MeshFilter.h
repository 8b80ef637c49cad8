#pragma once
// Holds the mesh a scene object shows. `mesh()` gives the object a copy of its own on first use (so
// that changing its vertex colours does not change other objects); `sharedMesh()` is the shared one.
#include <memory>

#include "engine/core/Component.h"

namespace eng {

class Mesh;

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : shared(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return shared; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

private:
    std::shared_ptr<Mesh> shared;
    bool ownCopy = false;
};

}  // namespace eng
