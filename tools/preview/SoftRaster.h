#pragma once
// A small software rasterizer for looking at generated meshes without a GPU: z-buffered triangles,
// one directional light, written to PNG. A developer tool; the game renders through the engine.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/geometry/MeshData.h"

namespace preview {

class SoftRaster {
public:
    SoftRaster(int width, int height, glm::vec3 background);
    void SetCamera(glm::vec3 eye, glm::vec3 target, float fovDegrees);
    void Draw(const content::MeshData& mesh, const glm::mat4& model, glm::vec4 tint);
    bool WritePng(const std::string& path) const;
    // Pixels that are not background, for quick checks.
    int CoveredPixels() const;
    const std::vector<glm::u8vec4>& pixels() const { return color; }
    int width() const { return w; }
    int height() const { return h; }

private:
    int w, h;
    std::vector<float> depth;
    std::vector<glm::u8vec4> color;
    std::vector<bool> covered;
    glm::mat4 view{1}, proj{1};
    glm::vec3 eyePos{0};
};

}  // namespace preview
