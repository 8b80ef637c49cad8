#include "content/geometry/EngineMesh.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

std::shared_ptr<eng::Mesh> ToEngineMesh(const std::shared_ptr<const MeshData>& data,
                                        const std::string& name) {
    // Keyed by the data's address; holding the data keeps the address from being reused.
    static std::map<const MeshData*, std::pair<std::shared_ptr<const MeshData>, std::shared_ptr<eng::Mesh>>>
        cache;
    if (!data) return nullptr;
    auto it = cache.find(data.get());
    if (it != cache.end()) return it->second.second;
    auto mesh = eng::Mesh::Create(name);
    mesh->SetVertices(data->positions);
    mesh->SetNormals(data->normals);
    mesh->SetUVs(data->uvs);
    mesh->SetColors(data->colors);
    mesh->SetTriangles(data->indices);
    cache.emplace(data.get(), std::make_pair(data, mesh));
    return mesh;
}

eng::GameObject* MakeMeshObject(const std::string& name, const std::shared_ptr<const MeshData>& data,
                                std::shared_ptr<eng::Material> material, eng::Transform* parent) {
    auto* go = eng::GameObject::Create(name, parent);
    go->AddComponent<eng::MeshFilter>(ToEngineMesh(data, name));
    go->AddComponent<eng::MeshRenderer>(std::move(material));
    return go;
}

}  // namespace content
