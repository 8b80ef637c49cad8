/*
 * Rasterizes shapes into float pixels and converts them to bytes at the end. Each shape is a box
 * and an inside test handed to Fill, which does the sampling, clipping and blending in one place.
 * Shapes drawn later cover earlier ones, so the order of calls is the order of layers. Gradient
 * overwrites pixels instead of blending, so it has to come first.
 */
#include "content/pictures/Canvas2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace content {

using eng::vec2;
using eng::vec3;
using eng::vec4;

Canvas2D::Canvas2D(int width, int height, vec4 background)
    : w(width), h(height), pixels(width * height, background) {}

// The box only picks which whole pixels are sampled, clipped to the canvas; the test itself has to
// bound the shape, as samples a little outside the box are asked too.
void Canvas2D::Fill(vec2 boxMin, vec2 boxMax, const std::function<bool(float, float)>& inside, vec4 color) {
    int x0 = std::max(0, static_cast<int>(std::floor(boxMin.x))),
        x1 = std::min(w - 1, static_cast<int>(std::ceil(boxMax.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(boxMin.y))),
        y1 = std::min(h - 1, static_cast<int>(std::ceil(boxMax.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(static_cast<float>(x) + (sx + 0.5f) / 4,
                               static_cast<float>(y) + (sy + 0.5f) / 4))
                        ++hits;
            if (hits == 0) continue;
            // Coverage scales the alpha: 8 hits of 16 with an opaque colour give 0.5.
            float a = color.a * static_cast<float>(hits) / 16.0f;
            vec4& p = pixels[y * w + x];
            float outA = a + p.a * (1 - a);
            // Colours are stored without alpha multiplied in, so the weighted sum is divided by
            // the new alpha. An opaque colour at half coverage on an empty pixel keeps its full
            // colour with alpha 0.5, with no dark fringe.
            vec3 rgb = outA > 0 ? (vec3(color) * a + vec3(p) * p.a * (1 - a)) / outA : vec3(0);
            p = vec4(rgb, outA);
        }
}

void Canvas2D::Ellipse(vec2 c, vec2 r, vec4 color) {
    Fill(
        c - r, c + r,
        [c, r](float x, float y) {
            float dx = (x - c.x) / r.x, dy = (y - c.y) / r.y;
            return dx * dx + dy * dy <= 1;
        },
        color);
}

void Canvas2D::RoundedRect(vec2 mn, vec2 mx, float radius, vec4 color) {
    Fill(
        mn, mx,
        [mn, mx, radius](float x, float y) {
            // The nearest point of the rectangle shrunk by the radius; only in the corners do both
            // distances count. The radius may be at most half the shorter side, or the clamp
            // limits cross.
            float cx = std::clamp(x, mn.x + radius, mx.x - radius),
                  cy = std::clamp(y, mn.y + radius, mx.y - radius);
            float dx = x - cx, dy = y - cy;
            return x >= mn.x && x <= mx.x && y >= mn.y && y <= mx.y && dx * dx + dy * dy <= radius * radius;
        },
        color);
}

void Canvas2D::Polygon(const std::vector<vec2>& pts, vec4 color) {
    vec2 mn(1e9f), mx(-1e9f);
    for (auto& p : pts) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    Fill(
        mn, mx,
        [&pts](float x, float y) {
            int sign = 0;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
                // The sign tells which side of the edge the sample is on. Inside a convex outline
                // it is the same for all edges; a sample exactly on an edge's line gives 0 and
                // does not count.
                float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
                if (s != 0) {
                    if (sign != 0 && s != sign) return false;
                    sign = s;
                }
            }
            return true;
        },
        color);
}

void Canvas2D::Line(vec2 a, vec2 b, float width, vec4 color) {
    vec2 mn = glm::min(a, b) - vec2(width), mx = glm::max(a, b) + vec2(width);
    Fill(
        mn, mx,
        [a, b, width](float x, float y) {
            vec2 p(x, y), ab = b - a;
            // The nearest point on the segment, held between its ends, which makes them round. The
            // floor on the divisor turns a line with a == b into a dot.
            float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
            return glm::length(p - (a + ab * t)) <= width / 2;
        },
        color);
}

void Canvas2D::Gradient(vec4 bottom, vec4 top) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * w + x] = glm::mix(bottom, top, static_cast<float>(y) / std::max(1, h - 1));
}

std::shared_ptr<eng::Texture2D> Canvas2D::ToTexture() const {
    auto texture = eng::Texture2D::Create(w, h);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            bytes[i * 4 + c] =
                static_cast<std::uint8_t>(std::lround(std::clamp(pixels[i][c], 0.0f, 1.0f) * 255));
    // Rounded, not cut off: 0.5 becomes 127.5 and is stored as 128.
    texture->SetPixels(bytes.data(), bytes.size());
    texture->Apply();
    return texture;
}

}  // namespace content
