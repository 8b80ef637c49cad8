/*
 * Stores property values by name, separately from the shader that declares them. Getters try the
 * stored value first, and colours and floats then fall back to the shader's default. Setters raise
 * changeCount, which tells shaderValues() to rebuild its flat list for drawing.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {
// Keeps shaderPtr off null when a lookup fails; the other methods use it unchecked.
Shader* OrDiffuse(Shader* s) {
    return s != nullptr ? s : Shader::Find("_X/Diffuse");
}

// A linear search. The pointer is into the vector, so it holds only until the next Store().
template <class T>
const T* Lookup(const std::vector<std::pair<std::string, T>>& values, std::string_view name) {
    for (auto& [key, value] : values)
        if (key == name) return &value;
    return nullptr;
}

// Overwrites in place when the name exists, so each name appears once and Lookup() finds the
// latest value.
template <class T>
void Store(std::vector<std::pair<std::string, T>>& values, std::string_view name, T value) {
    for (auto& [key, v] : values)
        if (key == name) {
            v = std::move(value);
            return;
        }
    values.emplace_back(std::string(name), std::move(value));
}
}  // namespace

Material::Material(std::string_view shaderName, std::string name)
    : Material(Shader::Find(shaderName), std::move(name)) {}

Material::Material(Shader* shader, std::string name)
    : Object(name.empty() ? std::string("Material") : std::move(name)), shaderPtr(OrDiffuse(shader)) {}

// Textures are shared with the source, not duplicated. changeCount and the resolved list are not
// copied, so the copy builds its own list on first use.
Material::Material(const Material& source)
    : Object(source.GetName() + " (Instance)"),
      shaderPtr(source.shaderPtr),
      colors(source.colors),
      floats(source.floats),
      textures(source.textures) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    return std::make_shared<Material>(shaderName, std::move(name));
}

// Null is ignored and the current shader stays. A real switch must raise changeCount, because the
// resolved list follows the shader's property order.
void Material::SetShader(Shader* shader) {
    if (shader == nullptr) return;
    shaderPtr = shader;
    ++changeCount;
}

bool Material::HasProperty(std::string_view property) const {
    return shaderPtr->HasProperty(property);
}

int Material::renderQueue() const {
    return shaderPtr->renderQueue();
}

void Material::SetColor(std::string_view property, const vec4& value) {
    Store(colors, property, value);
    ++changeCount;
}

vec4 Material::GetColor(std::string_view property) const {
    if (auto* v = Lookup(colors, property)) return *v;
    // The type test matters: a property declared as a float or texture gives transparent black
    // here, not its default read as a colour.
    if (auto* p = shaderPtr->FindProperty(property); p && p->type == ShaderPropertyType::Color)
        return p->defaultValue;
    return vec4(0);
}

void Material::SetFloat(std::string_view property, float value) {
    Store(floats, property, value);
    ++changeCount;
}

float Material::GetFloat(std::string_view property) const {
    if (auto* v = Lookup(floats, property)) return *v;
    if (auto* p = shaderPtr->FindProperty(property); p && p->type == ShaderPropertyType::Float)
        return p->defaultValue.x;
    return 0;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    Store(textures, property, std::move(texture));
    ++changeCount;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    if (auto* v = Lookup(textures, property)) return *v;
    return nullptr;
}

const std::vector<Material::PropertyValue>& Material::shaderValues() const {
    // resolvedAt starts at the largest 64-bit value and changeCount at 0, so the first call always
    // builds the list. Later calls return it as it is until a setter runs.
    if (resolvedAt == changeCount) return resolved;
    resolved.clear();
    for (const auto& p : shaderPtr->properties()) {
        PropertyValue v;
        switch (p.type) {
            case ShaderPropertyType::Color:
                v.value = GetColor(p.name);
                break;
            case ShaderPropertyType::Float:
                // A float travels in x and the other components stay 0.
                v.value.x = GetFloat(p.name);
                break;
            case ShaderPropertyType::Texture:
                v.value = p.defaultValue;
                // The raw pointer stays good because the textures list holds a shared_ptr to it.
                // Replacing the texture raises changeCount, so the next call fetches the new
                // pointer; don't keep the old list's pointers across a set.
                v.texture = GetTexture(p.name).get();
                break;
        }
        resolved.push_back(v);
    }
    resolvedAt = changeCount;
    return resolved;
}

}  // namespace eng
