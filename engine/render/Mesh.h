#pragma once
// Triangles with positions, normals, texture coordinates and vertex colours, split into submeshes (one
// per material slot). Setting the vertices recomputes the bounds. Only the changed streams are sent
// to GL again: colours alone go through their own buffer, so dirt updates every frame stay cheap.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Mesh final : public Object {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh() override;
    // A copy of every stream (a renderer's own mesh); GL objects are not shared.
    std::shared_ptr<Mesh> Clone() const;
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh") {
        return std::make_shared<Mesh>(std::move(name));
    }

    int vertexCount() const { return static_cast<int>(positions.size()); }
    const std::vector<vec3>& vertices() const { return positions; }
    void SetVertices(std::vector<vec3> vertices);
    const std::vector<vec3>& normals() const { return normalStream; }
    void SetNormals(std::vector<vec3> normals);
    const std::vector<vec2>& uv() const { return uvStream; }
    void SetUVs(std::vector<vec2> uv);
    // Empty means white everywhere.
    const std::vector<vec4>& colors() const { return colorStream; }
    void SetColors(std::vector<vec4> colors);

    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    void SetSubMeshCount(int count);
    // Indices into the vertices, three a triangle. Indices out of range are refused with an error.
    bool SetTriangles(std::vector<std::uint32_t> indices, int submesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int submesh = 0) const;
    // Every submesh's indices, one after another.
    std::vector<std::uint32_t> triangles() const;
    int triangleCount() const;

    const Bounds& bounds() const { return localBounds; }
    void SetBounds(const Bounds& b);
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    void Clear();

    // --- for the renderer: makes or refreshes the GL objects; false without GL or without triangles.
    bool PrepareGpu();
    unsigned vertexArray() const { return vao; }
    // Offset (in indices) and count of a submesh in the index buffer.
    std::pair<int, int> SubMeshRange(int submesh) const;
    // How many of a submesh's indices, from the start of its range, are triangles that light the same
    // at their vertices as per pixel (MeshSurface::LitEvenly): the index buffer holds those first.
    int EvenlyLitIndexCount(int submesh) const;
    // True when all the triangles together close surfaces that face outward: seen from outside them,
    // no back face shows (MeshSurface::ClosedOutward).
    bool closedSurface() const;
    // The boxes of a closed surface's separate parts (empty unless closedSurface()): a back face of
    // one is hidden wherever the eye stands outside that part, even inside the mesh's whole box.
    const std::vector<Bounds>& closedParts() const;
    // Changes whenever positions, triangles or bounds do, and differs from every other mesh's: what the
    // renderer learnt from the shape holds while this stays the same.
    std::uint64_t shapeStamp() const { return stamp; }
    // True when the index buffer holds 16-bit indices (at most 65,535 vertices), else 32-bit.
    bool hasShortIndices() const { return shortIndices; }

protected:
    void RequestDestroy(bool) override;

private:
    void ReleaseGpu();
    void Restamp();
    // The index buffer's order and what was learnt from the triangles, made again after any change
    // of positions, normals or triangles.
    struct Layout {
        std::vector<std::uint32_t> indices;
        std::vector<std::pair<int, int>> ranges;
        std::vector<int> evenlyLit;
        bool closed = false;
        std::vector<Bounds> closedParts;
    };
    const Layout& layout() const;
    mutable Layout gpuLayout;
    mutable bool layoutStale = true;
    std::vector<vec3> positions, normalStream;
    std::vector<vec2> uvStream;
    std::vector<vec4> colorStream;
    std::vector<std::vector<std::uint32_t>> submeshes;
    Bounds localBounds;
    bool geometryDirty = true, colorsDirty = true;
    unsigned vao = 0, vertexBuffer = 0, colorBuffer = 0, indexBuffer = 0;
    int gpuColorCount = 0;
    bool shortIndices = false;
    std::uint64_t glGeneration = 0;
    std::uint64_t stamp = 0;
};

}  // namespace eng
