#pragma once
// A collider made of a mesh: its convex hull (`convex`, the only form a moving body can use) or the
// triangles themselves (static geometry and ray casts). Without a mesh it takes one from the default
// source that the renderer installs (the object's MeshFilter), when there is one.
#include <functional>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace eng {

class MeshCollider final : public Collider {
public:
    using MeshSource = std::function<std::shared_ptr<const CollisionMesh>(const GameObject&)>;

    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh; }
    // Replaces the mesh; null leaves the collider without a shape (it then hits nothing).
    void SetMesh(std::shared_ptr<const CollisionMesh> newMesh);
    void SetMesh(std::vector<vec3> vertices, std::vector<std::uint32_t> triangles);
    bool convex() const { return isConvex; }
    void SetConvex(bool value);
    bool isConvexShape() const override { return isConvex; }

    static void SetDefaultMeshSource(MeshSource source);

protected:
    void Awake() override;
    std::unique_ptr<btCollisionShape> BuildShape() override;

private:
    std::shared_ptr<const CollisionMesh> mesh;
    bool isConvex = false;
    struct TriangleData;
    // Triangle shapes refer to their data; the one before is kept until the world has let go of its shape.
    std::shared_ptr<TriangleData> triangleData, retiredTriangleData;
};

}  // namespace eng
