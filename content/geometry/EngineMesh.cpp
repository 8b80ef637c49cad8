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
    // Keyed by the data's address. The data is watched, not held: data made for one scene (a garage is
    // built afresh at every load) dies with it, and its entry goes, engine mesh and all, instead of
    // keeping every garage ever built. Data that lives on (a car model of the catalogue) keeps one
    // shared engine mesh for all its copies.
    static std::map<const MeshData*, std::pair<std::weak_ptr<const MeshData>, std::shared_ptr<eng::Mesh>>>
        cache;
    if (!data) return nullptr;
    auto it = cache.find(data.get());
    if (it != cache.end() && !it->second.first.expired()) return it->second.second;
    std::erase_if(cache, [](const auto& entry) { return entry.second.first.expired(); });
    auto mesh = eng::Mesh::Create(name);
    mesh->SetVertices(data->positions);
    mesh->SetNormals(data->normals);
    mesh->SetUVs(data->uvs);
    mesh->SetColors(data->colors);
    mesh->SetTriangles(data->indices);
    cache[data.get()] = {data, mesh};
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
