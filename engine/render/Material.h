#pragma once
// A shader with values for its properties, addressed by property name ("_Color", "_MainTex"...).
// Renderers share materials; MeshRenderer::materials() gives a renderer copies of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Shader;
class Texture2D;

class Material final : public Object {
public:
    // A shader that does not exist leaves the material with "_X/Diffuse" (and a warning).
    explicit Material(std::string_view shaderName, std::string name = {});
    explicit Material(Shader* shader, std::string name = {});
    // A copy with every value, named "<name> (Instance)".
    Material(const Material& source);
    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});

    Shader* shader() const { return shaderPtr; }
    // Keeps every value set so far; properties the new shader lacks are kept for a later switch back.
    void SetShader(Shader* shader);
    bool HasProperty(std::string_view property) const;
    int renderQueue() const;

    void SetColor(std::string_view property, const vec4& value);
    // The value set, else the shader's default, else transparent black.
    vec4 GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;

    vec4 color() const { return GetColor("_Color"); }
    void SetColor(const vec4& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

    // Changes with every set, so the renderer knows when to upload again.
    std::uint64_t version() const { return changeCount; }

    // Every property of the shader as it is to be drawn (the value set, else the shader's default),
    // in the shader's properties() order, kept until the next change: uploads look no name up.
    // A texture left unset is null.
    struct PropertyValue {
        vec4 value{0};
        Texture2D* texture = nullptr;
    };
    const std::vector<PropertyValue>& shaderValues() const;

protected:
    void RequestDestroy(bool) override { MarkDestroyRequested(); }

private:
    template <class T>
    using Values = std::vector<std::pair<std::string, T>>;
    Shader* shaderPtr;
    Values<vec4> colors;
    Values<float> floats;
    Values<std::shared_ptr<Texture2D>> textures;
    std::uint64_t changeCount = 0;
    mutable std::vector<PropertyValue> resolved;
    mutable std::uint64_t resolvedAt = ~0ull;
};

}  // namespace eng
