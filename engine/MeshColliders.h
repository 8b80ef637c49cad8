#pragma once
// Mesh colliders shaped like what is drawn: a MeshCollider that nobody gave a mesh takes the one of
// its object's MeshFilter, so that a collider added to a part picks where the part is seen. The
// engine installs this at start-up; runs that build their world by hand call it themselves.
#include <memory>

namespace eng {

class Mesh;
struct CollisionMesh;

// The positions and every submesh's triangles of a render mesh, for MeshCollider::SetMesh.
std::shared_ptr<const CollisionMesh> CollisionMeshOf(const Mesh& mesh);
void InstallMeshColliderSource();

}  // namespace eng
