/*
 * Turns GLSL source into a linked program and guards its later use against a lost context.
 * Compile() adds the missing header to each stage, compiles both, binds the attributes and links,
 * logging the driver's message on failure. The program remembers the context generation it was
 * made in, and valid(), Use() and the destructor compare it before touching GL.
 */
#include "engine/render/GlProgram.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlCommon.h"

namespace eng {

namespace {
// A source with its own #version is left untouched, so a fragment stage of that kind must also
// declare its own float precision: GLSL ES gives fragment floats no default.
std::string WithHeader(std::string_view source, bool fragment) {
    std::string s(source);
    if (s.find("#version") != std::string::npos) return s;
    std::string header = "#version 300 es\n";
    if (fragment) header += GlProgram::FragmentPrecision();
    return header + s;
}

// Returns 0 on failure, after logging and deleting the shader, so the caller has nothing to
// release for that stage.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so data() is still a terminated string when the driver reports
        // an empty log.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("Shader " + name + ": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(std::string name, unsigned id)
    : programName(std::move(name)), program(id), generation(GraphicsContext::generation()) {}

GlProgram::~GlProgram() {
    // After a context is lost, the same number may name another program in the new one, so a stale
    // id must not be deleted.
    if (program != 0 && gl::Alive(generation)) glDeleteProgram(program);
}

std::unique_ptr<GlProgram> GlProgram::Compile(std::string name, std::string_view vertexSource,
                                              std::string_view fragmentSource,
                                              std::initializer_list<std::pair<const char*, int>> attributes) {
    if (!gl::Available()) {
        Log::Error("Shader " + name + ": no GL context to compile in");
        return nullptr;
    }
    // Both stages are compiled before either result is checked, so one run reports the errors of
    // both.
    GLuint vs = CompileStage(GL_VERTEX_SHADER, WithHeader(vertexSource, false), name);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, WithHeader(fragmentSource, true), name);
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect only at link time, so this must come before glLinkProgram.
    for (auto& [attribute, location] : attributes)
        glBindAttribLocation(program, static_cast<GLuint>(location), attribute);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program does, so no shader id
    // needs keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("Shader " + name + " does not link: " + log.data());
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(std::move(name), program));
}

bool GlProgram::valid() const {
    return program != 0 && gl::Alive(generation);
}

void GlProgram::Use() const {
    if (valid()) glUseProgram(program);
}

// Matches without regard to case and anywhere in the name, so "Google SwiftShader" gives "highp".
// An empty name gives "mediump".
std::string_view GlProgram::FloatPrecisionFor(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(cpu) != std::string::npos) return "highp";
    return "mediump";
}

const std::string& GlProgram::FragmentPrecision() {
    static std::string statement = "precision mediump float;\n";
    static std::uint64_t decidedFor = 0;
    // Asks the driver once per context generation; a new context may have another renderer.
    // Without a context the last statement stands, mediump at first. The returned reference is to
    // this shared string, so its text can change later.
    if (gl::Available() && decidedFor != GraphicsContext::generation()) {
        decidedFor = GraphicsContext::generation();
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        statement = "precision " + std::string(FloatPrecisionFor(renderer ? renderer : "")) + " float;\n";
    }
    return statement;
}

int GlProgram::UniformLocation(const std::string& uniform) {
    auto it = locations.find(uniform);
    if (it != locations.end()) return it->second;
    int location = valid() ? glGetUniformLocation(program, uniform.c_str()) : -1;
    // Misses are cached as -1 too, so an absent uniform is not looked up again. GL ignores uniform
    // writes to location -1.
    locations.emplace(uniform, location);
    return location;
}

}  // namespace eng
