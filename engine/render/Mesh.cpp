/*
 * Keeps a mesh's vertex streams and triangles on the CPU and brings its GL buffers up to date on
 * demand. Setters store data and raise flags: geometryDirty for the interleaved vertex and index
 * buffers, colorsDirty for the separate colour buffer, layoutStale for the index order and the
 * closed-surface facts derived from the triangles. PrepareGpu() acts on the first two and layout()
 * on the third, when a caller next asks. Vertices must be set before triangles, because
 * SetTriangles() checks indices against the current positions.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/GlCommon.h"
#include "engine/render/MeshSurface.h"
#include "engine/render/RenderAttributes.h"

namespace eng {

namespace {
// One interleaved record of the streams that change rarely.
struct PackedVertex {
    vec3 position;
    vec3 normal;
    vec2 uv;
};
// Returned by reference for a submesh that doesn't exist, so it must outlive the call.
const std::vector<std::uint32_t> NO_INDICES;
}  // namespace

// Starts with one empty submesh; SetSubMeshCount() and Clear() also never leave fewer than one.
Mesh::Mesh(std::string name) : Object(std::move(name)), submeshes(1) {
    Restamp();
}

void Mesh::Restamp() {
    // One counter serves all meshes, so no two share a stamp, even when made on different threads.
    // The first value given out is 1, which leaves 0 to mean no shape.
    static std::atomic<std::uint64_t> last{0};
    stamp = ++last;
}

// Overrides the computed box until SetVertices(), RecalculateBounds() or Clear() replaces it.
void Mesh::SetBounds(const Bounds& b) {
    localBounds = b;
    Restamp();
}

Mesh::~Mesh() {
    ReleaseGpu();
}

// The copy gets its own stamp from the constructor and keeps the default raised flags and zero GL
// names, so its first PrepareGpu() uploads everything into buffers of its own.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto m = std::make_shared<Mesh>(GetName() + " Instance");
    m->positions = positions;
    m->normalStream = normalStream;
    m->uvStream = uvStream;
    m->colorStream = colorStream;
    m->submeshes = submeshes;
    m->localBounds = localBounds;
    return m;
}

void Mesh::SetVertices(std::vector<vec3> vertices) {
    positions = std::move(vertices);
    geometryDirty = layoutStale = true;
    RecalculateBounds();
    Restamp();
}

// Normals decide which triangles count as evenly lit, so the index order goes stale too. The stamp
// stays, as the shape is the same.
void Mesh::SetNormals(std::vector<vec3> normals) {
    normalStream = std::move(normals);
    geometryDirty = layoutStale = true;
}

// The index order doesn't depend on texture coordinates, so the layout survives, though the
// interleaved buffer is uploaded again.
void Mesh::SetUVs(std::vector<vec2> uv) {
    uvStream = std::move(uv);
    geometryDirty = true;
}

void Mesh::SetColors(std::vector<vec4> colors) {
    colorStream = std::move(colors);
    colorsDirty = true;
}

// Shrinking drops the triangles of the submeshes cut off; growing adds empty ones.
void Mesh::SetSubMeshCount(int count) {
    submeshes.resize(static_cast<std::size_t>(std::max(count, 1)));
    geometryDirty = layoutStale = true;
    Restamp();
}

// All checks come before the first change, so a refused call leaves the mesh as it was.
bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return false;
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh " + GetName() + ": index count " + std::to_string(indices.size()) +
                   " is not a multiple of 3");
        return false;
    }
    for (auto i : indices)
        if (i >= positions.size()) {
            Log::Error("Mesh " + GetName() + ": index " + std::to_string(i) + " is out of range for " +
                       std::to_string(positions.size()) + " vertices");
            return false;
        }
    // Grows to reach the requested slot: submesh 3 on a mesh with one submesh also creates 1 and
    // 2, both empty.
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    submeshes[static_cast<std::size_t>(submesh)] = std::move(indices);
    geometryDirty = layoutStale = true;
    Restamp();
    return true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return NO_INDICES;
    return submeshes[static_cast<std::size_t>(submesh)];
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    for (auto& s : submeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::triangleCount() const {
    std::size_t n = 0;
    for (auto& s : submeshes) n += s.size();
    return static_cast<int>(n / 3);
}

void Mesh::RecalculateBounds() {
    // Without points the loop below would leave lo above hi, an inverted box.
    if (positions.empty()) {
        localBounds = Bounds();
        Restamp();
        return;
    }
    // The lowest float is -max(); min() is the smallest positive one and would be wrong for points
    // below zero.
    vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    localBounds.SetMinMax(lo, hi);
    Restamp();
}

void Mesh::RecalculateNormals() {
    std::vector<vec3> n(positions.size(), vec3(0));
    for (auto& s : submeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const vec3 &a = positions[s[i]], &b = positions[s[i + 1]], &c = positions[s[i + 2]];
            // Left-handed, clockwise front faces: (b - a) x (c - a) points out of the front.
            vec3 face = glm::cross(b - a, c - a);
            // The cross product is left unnormalized: its length is twice the triangle's area, so
            // a triangle of area 2 pulls twice as hard as one of area 1.
            n[s[i]] += face, n[s[i + 1]] += face, n[s[i + 2]] += face;
        }
    for (auto& v : n) {
        float len = glm::length(v);
        // Unused vertices, and those whose faces cancel out, sum to about zero and get an up
        // vector instead of a division by zero.
        v = len > 1e-20f ? v / len : vec3(0, 1, 0);
    }
    SetNormals(std::move(n));
}

void Mesh::Clear() {
    positions.clear();
    normalStream.clear();
    uvStream.clear();
    colorStream.clear();
    submeshes.assign(1, {});
    localBounds = Bounds();
    geometryDirty = colorsDirty = layoutStale = true;
    Restamp();
}

// Frees the GL objects at once instead of waiting for the last shared_ptr to go. The CPU streams
// stay readable.
void Mesh::RequestDestroy(bool) {
    MarkDestroyRequested();
    ReleaseGpu();
}

void Mesh::ReleaseGpu() {
    // Names from a context that is gone mean nothing in a newer one, so they are then forgotten
    // without a delete call.
    if (gl::Alive(glGeneration)) {
        if (vao) glDeleteVertexArrays(1, &vao);
        GLuint buffers[3] = {vertexBuffer, colorBuffer, indexBuffer};
        glDeleteBuffers(3, buffers);
    }
    vao = vertexBuffer = colorBuffer = indexBuffer = 0;
    glGeneration = 0;
    gpuColorCount = 0;
}

// Rebuilds the cache only when stale. Each submesh is reordered in a copy, so GetTriangles() keeps
// the caller's order while the index buffer gets the evenly lit triangles first.
const Mesh::Layout& Mesh::layout() const {
    if (!layoutStale) return gpuLayout;
    Layout& l = gpuLayout;
    l = {};
    for (const auto& s : submeshes) {
        std::vector<std::uint32_t> order = s;
        int even = MeshSurface::EvenlyLitFirst(normalStream, order);
        // Taken before the append, so the current size is this submesh's offset: submeshes of 6
        // and 9 indices give {0, 6} and {6, 9}.
        l.ranges.emplace_back(static_cast<int>(l.indices.size()), static_cast<int>(order.size()));
        l.evenlyLit.push_back(even);
        l.indices.insert(l.indices.end(), order.begin(), order.end());
    }
    // Tested over all submeshes together, so a body split between several materials can still
    // count as closed.
    l.closed = MeshSurface::ClosedOutward(positions, l.indices, &l.closedParts);
    if (!l.closed) l.closedParts.clear();
    layoutStale = false;
    return l;
}

std::pair<int, int> Mesh::SubMeshRange(int submesh) const {
    const Layout& l = layout();
    if (submesh < 0 || submesh >= static_cast<int>(l.ranges.size())) return {0, 0};
    return l.ranges[static_cast<std::size_t>(submesh)];
}

int Mesh::EvenlyLitIndexCount(int submesh) const {
    const Layout& l = layout();
    if (submesh < 0 || submesh >= static_cast<int>(l.evenlyLit.size())) return 0;
    return l.evenlyLit[static_cast<std::size_t>(submesh)];
}

bool Mesh::closedSurface() const {
    return layout().closed;
}

const std::vector<Bounds>& Mesh::closedParts() const {
    return layout().closedParts;
}

bool Mesh::PrepareGpu() {
    if (!gl::Available()) return false;
    // Also true after the GL context was replaced: the old names are dropped and everything is
    // uploaded anew.
    if (vao == 0 || !gl::Alive(glGeneration)) {
        vao = vertexBuffer = colorBuffer = indexBuffer = 0;
        glGeneration = GraphicsContext::generation();
        glGenVertexArrays(1, &vao);
        GLuint buffers[3];
        glGenBuffers(3, buffers);
        vertexBuffer = buffers[0], colorBuffer = buffers[1], indexBuffer = buffers[2];
        geometryDirty = colorsDirty = true;
        // The new colour buffer has no storage yet: it must be allocated, not updated in place.
        gpuColorCount = 0;
    }
    // Must come first: the attribute pointers and the index buffer binding below are recorded in
    // the bound vertex array.
    glBindVertexArray(vao);
    if (geometryDirty) {
        std::vector<PackedVertex> packed(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            packed[i].position = positions[i];
            // Streams shorter than the positions are padded, with an up normal here and zero
            // coordinates below, so the loop never reads past their end.
            packed[i].normal = i < normalStream.size() ? normalStream[i] : vec3(0, 1, 0);
            packed[i].uv = i < uvStream.size() ? uvStream[i] : vec2(0);
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                     packed.data(), GL_STATIC_DRAW);
        auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(ATTRIBUTE_POSITION);
        glVertexAttribPointer(ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(ATTRIBUTE_NORMAL);
        glVertexAttribPointer(ATTRIBUTE_NORMAL, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(ATTRIBUTE_UV);
        glVertexAttribPointer(ATTRIBUTE_UV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
        // Uses the reordered indices, which SubMeshRange() and EvenlyLitIndexCount() describe.
        const std::vector<std::uint32_t>& all = layout().indices;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        // 16-bit indices where they fit: half the memory traffic, and what mobile GPUs like best.
        shortIndices = positions.size() <= 0xFFFF;
        // With 65,535 vertices the highest valid index is 65,534, which still fits 16 bits.
        if (shortIndices) {
            std::vector<std::uint16_t> small(all.begin(), all.end());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(small.size() * sizeof(std::uint16_t)), small.data(),
                         GL_STATIC_DRAW);
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(std::uint32_t)),
                         all.data(), GL_STATIC_DRAW);
        }
        geometryDirty = false;
        colorsDirty = true;  // the vertex count may have changed
    }
    if (colorsDirty) {
        // A partial colour stream counts as none: 99 colours for 100 vertices would let GL read
        // past the buffer's end.
        bool has = !colorStream.empty() && colorStream.size() >= positions.size();
        if (has) {
            glBindBuffer(GL_ARRAY_BUFFER, colorBuffer);
            auto bytes = static_cast<GLsizeiptr>(positions.size() * sizeof(vec4));
            // With an unchanged vertex count the storage is reused; any other count allocates it
            // anew.
            if (gpuColorCount == static_cast<int>(positions.size()))
                glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, colorStream.data());
            else
                glBufferData(GL_ARRAY_BUFFER, bytes, colorStream.data(), GL_DYNAMIC_DRAW);
            gpuColorCount = static_cast<int>(positions.size());
            glEnableVertexAttribArray(ATTRIBUTE_COLOR);
            glVertexAttribPointer(ATTRIBUTE_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(vec4), nullptr);
        } else {
            // No colours: the attribute's constant value (white, set by the renderer) is used.
            glDisableVertexAttribArray(ATTRIBUTE_COLOR);
        }
        colorsDirty = false;
    }
    // The buffers are refreshed even when there is nothing to draw.
    return triangleCount() > 0;
}

}  // namespace eng
