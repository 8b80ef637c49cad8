/*
 * Holds a fixed table of named looks and compiles their GL programs on demand from one shared GLSL
 * text. The table is built at the first lookup, which needs no GL; a caller finds a look by name,
 * then asks it for the program matching three flags: white main texture, light at the vertices,
 * tint. Each flag combination has its own slot, which keeps the compiled program and its uniform
 * locations for later calls. A property's position in the look's list is the key shared by the
 * list, the uniform locations and, counting textures alone, the texture units.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/GlCommon.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderAttributes.h"

namespace eng {

struct Shader::Definition {
    const char* name;
    // Whole "#define NAME" lines, each ended by a newline: they are pasted right after the
    // #version line and also scanned by LightsAtVertices.
    const char* defines;
    int queue;
    // Must agree with the LIT define: C++ decides by this flag, the GLSL by the define.
    bool lit;
    std::vector<ShaderProperty> properties;
};

namespace {

// One source for every shader; each is this text with its own #defines. GLSL ES 3.00 only. Each
// stage reads only what its look needs: no texture read where the material keeps the white default,
// no interpolated values the look does not use.
const char* COMMON_SOURCE = R"(
#if defined(VERTEX_COLOR) || defined(DAMAGE) || defined(UI)
#define USES_VERTEX_COLOR
#endif
#if !defined(NO_MAIN_TEXTURE) || defined(DAMAGE)
#define USES_UV
#endif
// Only the damage look and the UI read the vertex colour's alpha.
#if defined(DAMAGE) || defined(UI)
#define VERTEX_COLOR_TYPE vec4
#else
#define VERTEX_COLOR_TYPE vec3
#endif
// VERTEX_LIGHT: the diffuse term is worked out at the vertices and interpolated, for triangles whose
// vertex normals agree (MeshSurface::LitEvenly): the same picture for one interpolated value instead
// of a normal to interpolate and normalise at every pixel.
#if defined(LIT) && !defined(VERTEX_LIGHT)
#define PIXEL_LIGHT
#endif
// BAKED_LIGHT: a vertex-lit look with nothing to read per pixel works out the whole colour at the
// vertices. The diffuse term hardly changes across such a triangle, so the lit colour is linear in
// the vertex colour there and interpolating it gives the same picture.
#if defined(VERTEX_LIGHT) && defined(NO_MAIN_TEXTURE) && !defined(DAMAGE) && !defined(CUTOFF) && !defined(TRANSPARENT)
#define BAKED_LIGHT
#endif
)";

// In the vertex-lit case v_Diffuse leaves here unclamped, and the fragment stage clamps it after
// interpolation. Between corners of 0.5 and -0.5 the middle is then 0; clamping first would make
// it 0.25. A uniform declared in both stages must have the same precision in both, hence the
// explicit highp on u_LightDirection. The highp _Color, u_LightColor and u_Ambient exist only
// under BAKED_LIGHT, where the fragment stage does not declare them.
const char* VERTEX_SOURCE = R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat3 u_NormalMatrix;
#ifdef PIXEL_LIGHT
out vec3 v_Normal;
#endif
#ifdef VERTEX_LIGHT
uniform highp vec3 u_LightDirection;
#endif
#ifdef BAKED_LIGHT
uniform highp vec4 _Color;
uniform highp vec3 u_LightColor;
uniform highp vec3 u_Ambient;
out vec3 v_Lit;
#elif defined(VERTEX_LIGHT)
out float v_Diffuse;
#endif
#ifdef HIGHLIGHT
out vec3 v_World;
#endif
#ifdef USES_UV
out vec2 v_UV;
#endif
#ifdef USES_VERTEX_COLOR
out VERTEX_COLOR_TYPE v_Color;
#endif
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
#ifdef PIXEL_LIGHT
    v_Normal = u_NormalMatrix * a_Normal;
#endif
#ifdef BAKED_LIGHT
    float diffuse = max(dot(normalize(u_NormalMatrix * a_Normal), u_LightDirection), 0.0);
    vec3 albedo = _Color.rgb;
#ifdef VERTEX_COLOR
    albedo *= a_Color.rgb;
#endif
    v_Lit = albedo * (u_Ambient + u_LightColor * diffuse);
#elif defined(VERTEX_LIGHT)
    v_Diffuse = dot(normalize(u_NormalMatrix * a_Normal), u_LightDirection);
#endif
#ifdef HIGHLIGHT
    v_World = world.xyz;
#endif
#ifdef USES_UV
    v_UV = a_UV;
#endif
#ifdef USES_VERTEX_COLOR
    v_Color = VERTEX_COLOR_TYPE(a_Color);
#endif
    gl_Position = u_ViewProjection * world;
}
)";

// Follows the fragment stage's default precision (GlProgram::FragmentPrecision).
const char* FRAGMENT_SOURCE = R"(
#ifdef TINT
// What a translucent layer over the whole screen would do to this colour: rgb * w + rgb of the tint,
// applied to the colour as the framebuffer would keep it (clamped to 0..1). The clamp works on the
// bits as integers, which order as the floats do (every negative one below zero): on llvmpipe a float
// clamp or min made the lit shaders a third slower.
uniform vec4 u_Tint;
vec3 Tinted(highp vec3 c) {
    return intBitsToFloat(clamp(floatBitsToInt(c), 0, 0x3f800000)) * u_Tint.w + u_Tint.rgb;
}
#else
#define Tinted(c) (c)
#endif
#ifdef BAKED_LIGHT
in vec3 v_Lit;
out vec4 fragColor;
void main() {
    fragColor = vec4(Tinted(v_Lit), 1.0);
}
#else
#ifdef PIXEL_LIGHT
in vec3 v_Normal;
#endif
#ifdef VERTEX_LIGHT
in float v_Diffuse;
#endif
#ifdef HIGHLIGHT
in vec3 v_World;
#endif
#ifdef USES_UV
in vec2 v_UV;
#endif
#ifdef USES_VERTEX_COLOR
in VERTEX_COLOR_TYPE v_Color;
#endif
uniform vec4 _Color;
uniform sampler2D _MainTex;
#ifdef CUTOFF
uniform float _Cutoff;
#endif
#ifdef HIGHLIGHT
uniform vec4 _HighlightColor;
#endif
#ifdef DAMAGE
uniform sampler2D _ColorTex;
uniform sampler2D _FixedTex;
#endif
uniform highp vec3 u_LightDirection;  // toward the light; highp as in the vertex stage
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPosition;
out vec4 fragColor;
void main() {
#ifdef NO_MAIN_TEXTURE
    vec4 tex = vec4(1.0);
#else
    vec4 tex = texture(_MainTex, v_UV);
#endif
#ifdef CUTOFF
    if (tex.a < _Cutoff) discard;
#endif
    vec3 albedo = tex.rgb * _Color.rgb;
    float alpha = 1.0;
#ifdef VERTEX_COLOR
    albedo *= v_Color.rgb;
#endif
#ifdef DAMAGE
    // Dirt: a vertex alpha of 0.5 (a fresh part) or more shows all of the dirt texture, 0 shows the
    // repaired look, so the player sees where they have rubbed. The alpha of _Color then fades what
    // dirt is left into the repaired look as well.
    vec4 dirt = texture(_ColorTex, v_UV);
    vec4 fixedLook = texture(_FixedTex, v_UV);
    vec3 damaged = mix(albedo, dirt.rgb, dirt.a);
    vec3 repaired = mix(albedo, fixedLook.rgb, fixedLook.a);
    vec3 rubbed = mix(repaired, damaged, clamp(v_Color.a * 2.0, 0.0, 1.0));
    albedo = mix(rubbed, repaired, clamp(_Color.a, 0.0, 1.0));
#endif
#ifdef UI
    vec4 c = tex * _Color * v_Color;
    fragColor = vec4(Tinted(c.rgb), c.a);
    return;
#endif
#ifdef TRANSPARENT
    alpha = tex.a * _Color.a;
#endif
#ifdef VERTEX_LIGHT
    float diffuse = max(v_Diffuse, 0.0);
    vec3 color = albedo * (u_Ambient + u_LightColor * diffuse);
#elif defined(LIT)
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, u_LightDirection), 0.0);
    vec3 color = albedo * (u_Ambient + u_LightColor * diffuse);
#else
    vec3 color = albedo;
#endif
#ifdef HIGHLIGHT
    vec3 toEye = normalize(u_CameraPosition - v_World);
    float rim = 1.0 - abs(dot(n, toEye));
    color = mix(color, _HighlightColor.rgb, _HighlightColor.a * (0.35 + 0.5 * rim * rim));
#endif
    fragColor = vec4(Tinted(color), alpha);
}
#endif
)";

ShaderProperty Col(const char* n, vec4 d = vec4(1)) {
    return {n, ShaderPropertyType::Color, d};
}
// The white default matters for _MainTex: the NO_MAIN_TEXTURE variant puts vec4(1.0) in place of
// the texture read, which gives the same picture only for a white texture.
ShaderProperty Tex(const char* n, vec4 d = vec4(1)) {
    return {n, ShaderPropertyType::Texture, d};
}
// Defaults are all stored as vec4, so a float goes in the first component: 0.5 becomes (0.5, 0, 0,
// 0).
ShaderProperty Flt(const char* n, float d) {
    return {n, ShaderPropertyType::Float, vec4(d, 0, 0, 0)};
}

// Built once, on the first call, and not changed afterwards, so Shader pointers handed out stay
// good until the program exits. std::less<> lets find take a string_view without making a string.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders = [] {
        std::map<std::string, std::unique_ptr<Shader>, std::less<>> m;
        // With an alpha of 0.5 each look mixes half and half with the albedo: over white, dirt
        // gives (1, 0.5, 0.5) and repaired (0.5, 1, 0.5). Since _Color defaults to alpha 1, which
        // selects the repaired look entirely, a material must lower that alpha for dirt to show.
        const vec4 dirtDefault(1, 0, 0, 0.5f), repairedDefault(0, 1, 0, 0.5f);
        std::vector<Shader::Definition> defs = {
            {"_X/Diffuse", "#define LIT\n", Shader::QUEUE_GEOMETRY, true, {Col("_Color"), Tex("_MainTex")}},
            {"_X/Diffuse + CutOff",
             "#define LIT\n#define CUTOFF\n",
             Shader::QUEUE_ALPHA_TEST,
             true,
             {Col("_Color"), Tex("_MainTex"), Flt("_Cutoff", 0.5f)}},
            {"_X/Diffuse + Color Highlight",
             "#define LIT\n#define HIGHLIGHT\n",
             Shader::QUEUE_GEOMETRY,
             true,
             {Col("_Color"), Tex("_MainTex"), Col("_HighlightColor", vec4(0.9f, 0.4f, 0, 1))}},
            {"_X/Diffuse + Damage",
             "#define LIT\n#define DAMAGE\n",
             Shader::QUEUE_GEOMETRY,
             true,
             {Col("_Color"), Tex("_MainTex"), Tex("_ColorTex", dirtDefault),
              Tex("_FixedTex", repairedDefault)}},
            {"_X/Diffuse + CutOff + Damage",
             "#define LIT\n#define DAMAGE\n#define CUTOFF\n",
             Shader::QUEUE_ALPHA_TEST,
             true,
             {Col("_Color"), Tex("_MainTex"), Tex("_ColorTex", dirtDefault),
              Tex("_FixedTex", repairedDefault), Flt("_Cutoff", 0.5f)}},
            {"_X/Vertex Color",
             "#define LIT\n#define VERTEX_COLOR\n",
             Shader::QUEUE_GEOMETRY,
             true,
             {Col("_Color"), Tex("_MainTex")}},
            {"_X/Unlit", "", Shader::QUEUE_GEOMETRY, false, {Col("_Color"), Tex("_MainTex")}},
            {"_X/Unlit Transparent",
             "#define TRANSPARENT\n",
             Shader::QUEUE_TRANSPARENT,
             false,
             {Col("_Color"), Tex("_MainTex")}},
            {"_X/Diffuse Transparent",
             "#define LIT\n#define TRANSPARENT\n",
             Shader::QUEUE_TRANSPARENT,
             true,
             {Col("_Color"), Tex("_MainTex")}},
            {"UI/Default",
             "#define UI\n",
             Shader::QUEUE_TRANSPARENT,
             false,
             {Col("_Color"), Tex("_MainTex")}},
        };
        // Names must be unique: emplace keeps the first entry and silently drops a later one with
        // the same name.
        for (auto& d : defs) m.emplace(d.name, std::make_unique<Shader>(d));
        return m;
    }();
    return shaders;
}

}  // namespace

namespace {
// The looks whose pixels need nothing of the light but the diffuse term. Any other define (the
// highlight's rim reads the normal per pixel) keeps the light per pixel.
bool LightsAtVertices(bool lit, std::string_view defines) {
    // Needed because an unlit look may have no defines at all; the loop would then find nothing to
    // refuse and return true.
    if (!lit) return false;
    // A define belongs here only if its GLSL works without the per-pixel normal: VERTEX_LIGHT
    // removes v_Normal and the local n, so HIGHLIGHT would not even compile.
    static constexpr std::string_view ALLOWED[] = {"LIT", "VERTEX_COLOR", "DAMAGE", "CUTOFF"};
    constexpr std::string_view MARK = "#define ";
    // For "#define LIT\n#define HIGHLIGHT\n" the first mark is at 0, the name runs from 8 up to
    // the newline at 11, and the next search finds the mark at 12, whose name is refused. A last
    // name without a newline is still read, as substr stops at the end.
    for (std::size_t at = defines.find(MARK); at != std::string_view::npos; at = defines.find(MARK, at)) {
        at += MARK.size();
        std::string_view name = defines.substr(at, defines.find_first_of(" \n", at) - at);
        if (std::find(std::begin(ALLOWED), std::end(ALLOWED), name) == std::end(ALLOWED)) return false;
    }
    return true;
}
}  // namespace

Shader::Shader(const Definition& d)
    : shaderName(d.name),
      defines(d.defines),
      queue(d.queue),
      isLit(d.lit),
      vertexLight(LightsAtVertices(d.lit, d.defines)),
      props(d.properties) {}

Shader::~Shader() = default;

// The match is exact, case included. The registry keeps ownership; an unknown name logs a warning
// at each call and gives null, which callers must handle.
Shader* Shader::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it == r.end()) {
        Log::Warning("Shader not found: " + std::string(name));
        return nullptr;
    }
    return it->second.get();
}

// In the map's byte order, so "UI/Default" comes before the names starting with an underscore.
std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (auto& [name, shader] : Registry()) out.push_back(name);
    return out;
}

const ShaderProperty* Shader::FindProperty(std::string_view property) const {
    for (auto& p : props)
        if (p.name == property) return &p;
    return nullptr;
}

// The index also fits ShaderUniforms::properties, which program() fills in the same order; -1
// means the look has no such texture.
int Shader::mainTextureProperty() const {
    for (std::size_t i = 0; i < props.size(); ++i)
        if (props[i].type == ShaderPropertyType::Texture && props[i].name == "_MainTex")
            return static_cast<int>(i);
    return -1;
}

// Null without GL or when the variant does not compile. A call that compiles leaves the new
// program in use, while one answered from the slot binds nothing, so callers cannot rely on
// either.
GlProgram* Shader::program(bool whiteMainTexture, bool lightAtVertices, bool tinted) {
    // Done before the slot is chosen, so that a look unable to light at the vertices shares its
    // per-pixel variant instead of compiling a second one.
    lightAtVertices = lightAtVertices && vertexLight;
    Variant& v = variants[VariantIndex(whiteMainTexture, lightAtVertices, tinted)];
    if (!gl::Available()) return nullptr;
    // A program that is no longer valid falls through and is compiled again; a failed compile is
    // remembered, so a broken variant is not retried at every draw.
    if (v.compiled && v.compiled->valid()) return v.compiled.get();
    if (v.failed && v.compiled == nullptr) return nullptr;
    // GLSL wants #version first, and COMMON_SOURCE derives its own defines from these, so they
    // must precede it. "_X/Vertex Color" with a white texture and vertex light gets LIT,
    // VERTEX_COLOR, NO_MAIN_TEXTURE and VERTEX_LIGHT, which turns BAKED_LIGHT on and leaves
    // USES_UV off.
    std::string header = "#version 300 es\n" + defines +
                         (whiteMainTexture ? "#define NO_MAIN_TEXTURE\n" : "") +
                         (lightAtVertices ? "#define VERTEX_LIGHT\n" : "") + (tinted ? "#define TINT\n" : "");
    // Fixed attribute numbers let one mesh layout serve all variants. The precision text must come
    // before the first float declaration of the fragment stage; COMMON_SOURCE ahead of it holds
    // only preprocessor lines.
    v.compiled = GlProgram::Compile(shaderName, header + COMMON_SOURCE + VERTEX_SOURCE,
                                    header + COMMON_SOURCE + GlProgram::FragmentPrecision() + FRAGMENT_SOURCE,
                                    {{"a_Position", ATTRIBUTE_POSITION},
                                     {"a_Normal", ATTRIBUTE_NORMAL},
                                     {"a_UV", ATTRIBUTE_UV},
                                     {"a_Color", ATTRIBUTE_COLOR}});
    if (!v.compiled) {
        v.failed = true;
        return nullptr;
    }
    ShaderUniforms& u = v.locations;
    GlProgram& p = *v.compiled;
    // On a recompile the slot still holds the old locations; without this reset the push_back
    // below would append to them and break the match with props.
    u = {};
    u.viewProjection = p.UniformLocation("u_ViewProjection");
    u.model = p.UniformLocation("u_Model");
    u.normalMatrix = p.UniformLocation("u_NormalMatrix");
    u.lightDirection = p.UniformLocation("u_LightDirection");
    u.lightColor = p.UniformLocation("u_LightColor");
    u.ambient = p.UniformLocation("u_Ambient");
    u.cameraPosition = p.UniformLocation("u_CameraPosition");
    u.tint = p.UniformLocation("u_Tint");
    // glUniform1i writes to the program in use, so this must come before the sampler units are
    // set.
    p.Use();
    // Samplers take fixed units in the order the shader lists its textures.
    int unit = 0;
    for (auto& prop : props) {
        int location = p.UniformLocation(prop.name);
        // Stored even when the variant does not use the property, to keep the indices in step with
        // props.
        u.properties.push_back(location);
        if (prop.type == ShaderPropertyType::Texture) {
            if (location >= 0) glUniform1i(location, unit);
            // Counts up even when the sampler is absent, so units do not depend on the variant: in
            // the damage look _ColorTex is on unit 1 and _FixedTex on 2, with or without _MainTex
            // on 0.
            ++unit;
        }
    }
    return v.compiled.get();
}

}  // namespace eng
