#pragma once
// A small RGBA canvas for the pictures we draw ourselves (portraits, swatches, garage pictures):
// antialiased shapes blended over what is there, y up as textures count rows.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Texture2D;
}

namespace content {

class Canvas2D {
public:
    Canvas2D(int width, int height, eng::vec4 background = eng::vec4(0));
    int width() const { return w; }
    int height() const { return h; }

    // Fills where `inside(x, y)` holds within the box, 4 x 4 samples a pixel.
    void Fill(eng::vec2 boxMin, eng::vec2 boxMax, const std::function<bool(float, float)>& inside,
              eng::vec4 color);
    void Ellipse(eng::vec2 centre, eng::vec2 radii, eng::vec4 color);
    void Circle(eng::vec2 centre, float radius, eng::vec4 color) { Ellipse(centre, {radius, radius}, color); }
    void RoundedRect(eng::vec2 min, eng::vec2 max, float radius, eng::vec4 color);
    void Polygon(const std::vector<eng::vec2>& points, eng::vec4 color);  // convex, any winding
    void Line(eng::vec2 a, eng::vec2 b, float width, eng::vec4 color);
    // A vertical gradient over the whole canvas, under everything drawn later.
    void Gradient(eng::vec4 bottom, eng::vec4 top);

    eng::vec4 Get(int x, int y) const { return pixels[y * w + x]; }
    std::shared_ptr<eng::Texture2D> ToTexture() const;

private:
    int w, h;
    std::vector<eng::vec4> pixels;
};

}  // namespace content
