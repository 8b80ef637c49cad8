#pragma once
// Turns our mesh data into engine meshes, one engine mesh per mesh data for as long as the data lives,
// so that every car of a model shares its GPU buffers.
#include <memory>
#include <string>

#include "content/geometry/MeshData.h"

namespace eng {
class Mesh;
class GameObject;
class Material;
class Transform;
}  // namespace eng

namespace content {

std::shared_ptr<eng::Mesh> ToEngineMesh(const std::shared_ptr<const MeshData>& data, const std::string& name);
// A scene object that shows the mesh with the material.
eng::GameObject* MakeMeshObject(const std::string& name, const std::shared_ptr<const MeshData>& data,
                                std::shared_ptr<eng::Material> material, eng::Transform* parent);

}  // namespace content
