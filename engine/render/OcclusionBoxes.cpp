/*
 * Draws each box, slightly grown, inside an occlusion query that writes neither colour nor depth,
 * and reports which boxes had a sample pass the depth test. Seen first has Prepare make the
 * program and cube, which are kept between calls and made anew when the graphics context's
 * generation changes. It then issues the queries in one loop and reads them in a second. The boxes
 * are tested against the framebuffer the caller has bound, so whatever should hide them must be
 * drawn before the call.
 */
#include "engine/render/OcclusionBoxes.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlCommon.h"
#include "engine/render/GlProgram.h"

namespace eng {

namespace {
constexpr float GROWTH = 0.001f;  // in world units: a millimetre
constexpr const char* VERTEX = R"(
in vec3 a_Position;
uniform mat4 u_ViewProjection;
uniform vec3 u_Centre;
uniform vec3 u_Extents;
void main() {
    gl_Position = u_ViewProjection * vec4(u_Centre + a_Position * u_Extents, 1.0);
}
)";
constexpr const char* FRAGMENT = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
)";
}  // namespace

OcclusionBoxes::OcclusionBoxes() = default;

Bounds OcclusionBoxes::Grown(const Bounds& box) {
    // Where an edge of what lies inside runs along the box's own edge, the two could round a pixel
    // centre on that line differently; a little more box covers it either way.
    Bounds grown = box;
    // Extents are half sizes, as the cube's corners lie at -1 and 1: an extent of 2 becomes 2 *
    // 1.001 + 0.001 = 2.003. The fixed part gives thickness to a flat box, whose extent on one
    // axis is 0.
    grown.extents = box.extents * 1.001f + vec3(GROWTH);
    return grown;
}

OcclusionBoxes::~OcclusionBoxes() {
    Release();
}

void OcclusionBoxes::Release() {
    if (gl::Alive(generation)) {
        if (!queries.empty()) glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    }
    queries.clear();
    vao = vertexBuffer = indexBuffer = 0;
    program.reset();
}

bool OcclusionBoxes::Prepare() {
    if (!gl::Available()) return false;
    if (program && program->valid() && generation == GraphicsContext::generation()) return true;
    // Must run before the new generation is stored: Release judges by the old one whether the
    // names may still be deleted. It also empties the queries, so Seen generates them again.
    Release();
    generation = GraphicsContext::generation();
    program = GlProgram::Compile("OcclusionBox", VERTEX, FRAGMENT, {{"a_Position", 0}});
    if (!program) return false;
    viewProjection = program->UniformLocation("u_ViewProjection");
    centre = program->UniformLocation("u_Centre");
    extents = program->UniformLocation("u_Extents");
    // The unit cube's corners and its twelve triangles, both faces drawn (no culling).
    const float corners[] = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,
                             -1, -1, 1,  1, -1, 1,  1, 1, 1,  -1, 1, 1};
    const std::uint8_t triangles[] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                      3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(triangles), triangles, GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

std::vector<bool> OcclusionBoxes::Seen(const std::vector<Bounds>& boxes, const mat4& vp) {
    std::vector<bool> seen(boxes.size(), true);
    if (boxes.empty() || !Prepare()) return seen;
    // Names are reused by later calls: with 3 queries and 5 boxes, 2 more are generated, starting
    // at index 3.
    if (queries.size() < boxes.size()) {
        std::size_t had = queries.size();
        queries.resize(boxes.size());
        glGenQueries(static_cast<GLsizei>(boxes.size() - had), queries.data() + had);
    }
    program->Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glBindVertexArray(vao);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Without depth writes no box can hide another, so the answers do not depend on the order of
    // the boxes.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Bounds grown = Grown(boxes[i]);
        glUniform3fv(centre, 1, glm::value_ptr(grown.center));
        glUniform3fv(extents, 1, glm::value_ptr(grown.extents));
        // The conservative target may report a hidden box as seen, but not a visible one as
        // hidden.
        glBeginQuery(GL_ANY_SAMPLES_PASSED_CONSERVATIVE, queries[i]);
        glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_BYTE, nullptr);
        glEndQuery(GL_ANY_SAMPLES_PASSED_CONSERVATIVE);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    // One wait, for the drawing so far, answers all the boxes.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Stays 1, so the box counts as seen, if the call fails without writing a result.
        GLuint any = 1;
        glGetQueryObjectuiv(queries[i], GL_QUERY_RESULT, &any);
        seen[i] = any != 0;
    }
    return seen;
}

}  // namespace eng
