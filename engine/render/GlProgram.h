#pragma once
// A compiled and linked GLSL ES 3.00 program, for the renderer's shaders and for GL code elsewhere in
// the engine (the UI canvas). Uniform locations are looked up once and cached. Compile only while a GL
// context is current; a program from a context that is gone is never deleted or used again.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace eng {

class GlProgram {
public:
    // The sources without a #version line get "#version 300 es" (and a default float precision in the
    // fragment stage). `attributes` binds vertex inputs to locations before linking. Null, with the
    // compiler's log written as an error naming `name`, when compiling or linking fails.
    static std::unique_ptr<GlProgram> Compile(
        std::string name, std::string_view vertexSource, std::string_view fragmentSource,
        std::initializer_list<std::pair<const char*, int>> attributes = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    const std::string& name() const { return programName; }
    unsigned id() const { return program; }
    // False once the context it was made in is gone.
    bool valid() const;
    void Use() const;
    // -1 when the program has no such (active) uniform.
    int UniformLocation(const std::string& uniform);

    // The fragment stage's default float precision on the current context, as a GLSL statement
    // (FloatPrecisionFor its GL_RENDERER; mediump without a context).
    static const std::string& FragmentPrecision();
    // "highp" for a rasterizer that runs on the CPU (llvmpipe, softpipe, SwiftShader): it has no half
    // precision arithmetic, so it converts and rounds every mediump value, which costs far more than
    // the lower precision spares. "mediump" for any other renderer, a GPU, where half floats are the
    // cheaper ones.
    static std::string_view FloatPrecisionFor(std::string_view renderer);

private:
    GlProgram(std::string name, unsigned id);
    std::string programName;
    unsigned program;
    std::uint64_t generation;
    std::unordered_map<std::string, int> locations;
};

}  // namespace eng
