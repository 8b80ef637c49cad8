#pragma once
// The shaders the game asks for by name, with the properties their materials carry:
//   "_X/Diffuse"                    lit: "_Color" x "_MainTex"
//   "_X/Diffuse + CutOff"           the same, texels with alpha below "_Cutoff" are not drawn
//   "_X/Diffuse + Color Highlight"  lit, tinted toward "_HighlightColor" (the picked part)
//   "_X/Diffuse + Damage"           vertex-colour alpha shows the "_ColorTex" dirt (0.5 and above:
//                                   all dirt, 0: the "_FixedTex" repaired look); the alpha of
//                                   "_Color" fades the whole part into the repaired look
//   "_X/Diffuse + CutOff + Damage"  the damage look with the cut-off
//   "_X/Vertex Color"               lit, "_Color" x "_MainTex" x the vertex colour
//   "_X/Unlit"                      "_Color" x "_MainTex", no light
//   "_X/Unlit Transparent"          the same, alpha blended, drawn after the opaque geometry
//   "_X/Diffuse Transparent"        lit, the alpha of "_Color" x "_MainTex" blended, drawn after the
//                                   opaque geometry without writing depth (a part faded out of the way)
//   "UI/Default"                    "_Color" x "_MainTex" x vertex colour, alpha blended
// Shaders live for the whole run; materials point at them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GlProgram;

enum class ShaderPropertyType { Color, Float, Texture };

// Where the renderer's values go in a compiled program, found once when it is compiled so that
// drawing looks nothing up by name. -1 where the program has no such uniform.
struct ShaderUniforms {
    int viewProjection = -1;
    int model = -1;
    int normalMatrix = -1;
    int lightDirection = -1;
    int lightColor = -1;
    int ambient = -1;
    int cameraPosition = -1;
    int tint = -1;                // (offset, scale) of the camera's ColorTint, in the tinted variant
    std::vector<int> properties;  // one per property, in properties() order
};

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type;
    vec4 defaultValue{0};  // a colour, a float in x, or for textures the colour of the default
};

class Shader {
public:
    static constexpr int QUEUE_GEOMETRY = 2000;
    static constexpr int QUEUE_ALPHA_TEST = 2450;
    static constexpr int QUEUE_TRANSPARENT = 3000;

    // The shader of that name, or null (with a warning) when there is none.
    static Shader* Find(std::string_view name);
    static std::vector<std::string> Names();

    const std::string& name() const { return shaderName; }
    int renderQueue() const { return queue; }
    bool transparent() const { return queue >= QUEUE_TRANSPARENT; }
    bool lit() const { return isLit; }
    const std::vector<ShaderProperty>& properties() const { return props; }
    const ShaderProperty* FindProperty(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return FindProperty(property) != nullptr; }

    // True when the look's pixels need nothing of the light but its diffuse term, so that triangles
    // whose vertex normals agree may be lit at their vertices.
    bool lightsAtVertices() const { return vertexLight; }

    // The compiled program (made on first use in the current context); null without GL or when it
    // fails to compile (logged once). `whiteMainTexture`: the variant for materials that keep
    // "_MainTex" unset (white), which reads no texture for it. `lightAtVertices`: the variant that
    // lights at the vertices (only where lightsAtVertices(); otherwise the per-pixel one).
    // `tinted`: the variant that applies a ColorTint (a uniform) to the colour it draws.
    GlProgram* program(bool whiteMainTexture = false, bool lightAtVertices = false, bool tinted = false);
    // The locations in that program; valid once program() returned it.
    const ShaderUniforms& uniforms(bool whiteMainTexture = false, bool lightAtVertices = false,
                                   bool tinted = false) const {
        return variants[VariantIndex(whiteMainTexture, lightAtVertices && vertexLight, tinted)].locations;
    }
    // The index of "_MainTex" in properties(), or -1.
    int mainTextureProperty() const;

    ~Shader();
    struct Definition;
    explicit Shader(const Definition& definition);

private:
    std::string shaderName;
    std::string defines;
    int queue;
    bool isLit;
    bool vertexLight;
    std::vector<ShaderProperty> props;
    struct Variant {
        std::unique_ptr<GlProgram> compiled;
        ShaderUniforms locations;
        bool failed = false;
    };
    static int VariantIndex(bool whiteMainTexture, bool lightAtVertices, bool tinted) {
        return (whiteMainTexture ? 1 : 0) + (lightAtVertices ? 2 : 0) + (tinted ? 4 : 0);
    }
    Variant variants[8];
};

}  // namespace eng
