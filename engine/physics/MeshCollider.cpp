/*
 * Turns a mesh into a Bullet shape, either a convex hull or a tree of triangles. The setters store
 * their input and mark the shape dirty; BuildShape does the work when the world next prepares. It
 * returns null for a mesh it cannot use, which leaves the collider without a shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace eng {

namespace {
MeshCollider::MeshSource& DefaultSource() {
    static MeshCollider::MeshSource source;
    return source;
}
}  // namespace

// Bullet's index array points into these two vectors instead of copying them, so they must outlive
// the shape and keep their size once it is built.
struct MeshCollider::TriangleData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

void MeshCollider::SetDefaultMeshSource(MeshSource source) {
    DefaultSource() = std::move(source);
}

void MeshCollider::Awake() {
    if (!mesh && DefaultSource()) mesh = DefaultSource()(*gameObject());
    Collider::Awake();
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> newMesh) {
    mesh = std::move(newMesh);
    MarkShapeDirty();
}

void MeshCollider::SetMesh(std::vector<vec3> vertices, std::vector<std::uint32_t> triangles) {
    auto m = std::make_shared<CollisionMesh>();
    m->vertices = std::move(vertices);
    m->triangles = std::move(triangles);
    SetMesh(std::move(m));
}

void MeshCollider::SetConvex(bool value) {
    if (isConvex == value) return;
    isConvex = value;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape() {
    if (!mesh || mesh->vertices.empty()) return nullptr;
    if (isConvex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Points go in without updating the bounds each time; one recalculation follows the loop.
        for (const vec3& v : mesh->vertices) hull->addPoint(bullet::ToBt(v), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.005f);
        return hull;
    }
    const std::size_t vertexCount = mesh->vertices.size();
    if (mesh->triangles.size() < 3 || mesh->triangles.size() % 3 != 0) {
        Log::Error("MeshCollider on " + gameObject()->GetName() + ": the mesh has no whole triangles");
        return nullptr;
    }
    // Bullet does not check indices, so one past the end would read outside the vertex array.
    for (std::uint32_t index : mesh->triangles)
        if (index >= vertexCount) {
            Log::Error("MeshCollider on " + gameObject()->GetName() + ": a triangle index is out of range");
            return nullptr;
        }
    auto data = std::make_shared<TriangleData>();
    data->vertices.reserve(vertexCount * 3);
    for (const vec3& v : mesh->vertices) data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
    data->indices.assign(mesh->triangles.begin(), mesh->triangles.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    data->array.addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(&data->array, true);
    // The world still holds the previous shape in its retired list at this point, and that shape
    // points into the old data. One generation back is enough, because the list is emptied at the
    // end of the same Prepare.
    retiredTriangleData = std::move(triangleData);
    triangleData = std::move(data);
    return shape;
}

}  // namespace eng
