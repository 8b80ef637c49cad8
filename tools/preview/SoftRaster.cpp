/*
 * Draws triangles into a colour buffer on the CPU, with a depth test and lighting worked out per
 * pixel. The constructor fills the background and the far depth, SetCamera sets the matrices, and
 * Draw calls then add meshes to the same buffers, so several meshes hide one another correctly
 * whatever their order. The camera must be set before the first Draw, and a new view needs a new
 * object because nothing clears the buffers.
 */
#include "tools/preview/SoftRaster.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace preview {

SoftRaster::SoftRaster(int width, int height, glm::vec3 background)
    : w(width),
      h(height),
      depth(width * height, 1e30f),
      color(width * height),
      covered(width * height, false) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The background darkens from full strength in the top row to about three quarters at
            // the bottom.
            float t = static_cast<float>(y) / h;
            glm::vec3 c = background * (1.0f - 0.25f * t);
            color[y * w + x] = glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f, 255);
        }
}

void SoftRaster::SetCamera(glm::vec3 eye, glm::vec3 target, float fovDegrees) {
    eyePos = eye;
    view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    proj = glm::perspective(glm::radians(fovDegrees), static_cast<float>(w) / h, 0.05f, 100.0f);
}

void SoftRaster::Draw(const content::MeshData& mesh, const glm::mat4& model, glm::vec4 tint) {
    // The inverse transpose keeps normals perpendicular to their surfaces when the model matrix
    // scales unevenly.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
    glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.9f, 0.5f));
    std::vector<glm::vec4> clip(mesh.positions.size());
    std::vector<glm::vec3> world(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        world[i] = glm::vec3(model * glm::vec4(mesh.positions[i], 1));
        clip[i] = proj * view * glm::vec4(world[i], 1);
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::uint32_t idx[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        glm::vec3 s[3];
        bool behind = false;
        for (int k = 0; k < 3; ++k) {
            glm::vec4 c = clip[idx[k]];
            // The limit equals the near plane in SetCamera. A triangle with one corner nearer than
            // this is dropped whole, not clipped.
            if (c.w < 0.05f) behind = true;
            s[k] = glm::vec3((c.x / c.w * 0.5f + 0.5f) * w, (0.5f - c.y / c.w * 0.5f) * h, c.w);
        }
        if (behind) continue;
        // Back faces are skipped, as a GPU with culling would; this shows winding mistakes as holes.
        float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        // Screen y grows downwards, so a triangle that looks counter-clockwise has a negative
        // area: (0,10), (10,10), (0,0) gives -100 and is drawn. Zero is skipped too, which keeps
        // the divisions by area below valid.
        if (area >= 0) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // Weights of the three corners at the pixel's centre. In the triangle above, pixel
                // (2, 7) has its centre at (2.5, 7.5) and gets 0.5, 0.25 and 0.25; a negative
                // weight means the centre lies outside.
                float b0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                float b1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                float b2 = 1 - b0 - b1;
                if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                float z = b0 * s[0].z + b1 * s[1].z + b2 * s[2].z;
                int i = y * w + x;
                // Depth is the clip-space w, the distance along the view direction, so smaller is
                // nearer. On a tie the earlier triangle stays.
                if (z >= depth[i]) continue;
                depth[i] = z;
                glm::vec3 n = glm::normalize(
                    nm * (b0 * mesh.normals[idx[0]] + b1 * mesh.normals[idx[1]] + b2 * mesh.normals[idx[2]]));
                glm::vec4 vc = b0 * mesh.colors[idx[0]] + b1 * mesh.colors[idx[1]] + b2 * mesh.colors[idx[2]];
                glm::vec3 p = b0 * world[idx[0]] + b1 * world[idx[1]] + b2 * world[idx[2]];
                glm::vec3 v = glm::normalize(eyePos - p);
                float diffuse = std::max(0.0f, glm::dot(n, light));
                float spec = std::pow(std::max(0.0f, glm::dot(glm::reflect(-light, n), v)), 24.0f) * 0.35f;
                glm::vec3 base = glm::vec3(vc) * glm::vec3(tint);
                // A surface facing the light reaches 1.05 times its base colour before the
                // highlight, hence the clamp on the next line.
                glm::vec3 c = base * (0.35f + 0.7f * diffuse) + glm::vec3(spec);
                color[i] = glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f, 255);
                covered[i] = true;
            }
    }
}

bool SoftRaster::WritePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), w, h, 4, color.data(), w * 4) != 0;
}

// Counts a pixel once however many triangles were drawn over it.
int SoftRaster::CoveredPixels() const {
    return static_cast<int>(std::count(covered.begin(), covered.end(), true));
}

}  // namespace preview
