// Engine meshes made from our mesh data: shared while the data lives, let go once it is gone, so that
// scenes built afresh at every load (the garages) do not pile up meshes for the rest of the run.
#include <gtest/gtest.h>

#include <memory>

#include "content/geometry/EngineMesh.h"
#include "engine/render/Mesh.h"

namespace {

std::shared_ptr<const content::MeshData> Strip(int triangles) {
    content::MeshData m;
    for (int i = 0; i < triangles; ++i) {
        auto a = m.AddVertex({i, 0, 0}, {0, 0, 1}, {0, 0}, {1, 1, 1, 1});
        auto b = m.AddVertex({i + 1, 0, 0}, {0, 0, 1}, {1, 0}, {1, 1, 1, 1});
        auto c = m.AddVertex({i, 1, 0}, {0, 0, 1}, {0, 1}, {1, 1, 1, 1});
        m.AddTriangle(a, b, c);
    }
    return std::make_shared<const content::MeshData>(std::move(m));
}

TEST(EngineMeshTest, DataThatLivesOnSharesOneMeshAcrossCopies) {
    auto model = Strip(2);
    auto first = content::ToEngineMesh(model, "Door");
    auto second = content::ToEngineMesh(model, "Door");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->triangleCount(), 2);
}

TEST(EngineMeshTest, MeshOfDataThatDiedIsReleasedAndNeverHandedToNewData) {
    std::weak_ptr<eng::Mesh> released;
    for (int load = 0; load < 3; ++load) {
        // As a garage is built: fresh data for each piece, dropped once its mesh is made; the scene's
        // renderers hold the mesh, and drop it when the scene goes.
        auto mesh = content::ToEngineMesh(Strip(1 + load), "Wall");
        EXPECT_EQ(mesh->triangleCount(), 1 + load) << "load " << load;  // not an older piece's mesh
        if (load > 0) {
            EXPECT_TRUE(released.expired()) << "the mesh of load " << load - 1 << " is still held";
        }
        released = mesh;
    }
}

}  // namespace
