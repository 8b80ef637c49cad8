#pragma once
// A rectangle of a texture as the UI and icons show it: its pixel area, pivot, 9-slice border and scale.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"

namespace eng {

class Texture2D;

class Sprite final : public Object {
public:
    // rect in texture pixels from the bottom-left corner; pivot as a fraction of the rect (0.5, 0.5 is
    // the centre); border in pixels: left, bottom, right, top. A rect outside the texture is clamped.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          vec4 border = vec4(0));
    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, vec2 pivot, float pixelsPerUnit, vec4 border);

    const std::shared_ptr<Texture2D>& texture() const { return tex; }
    const Rect& rect() const { return area; }
    vec2 pivot() const { return pivotFraction; }  // fraction of the rect
    vec2 pivotPixels() const { return pivotFraction * area.size(); }
    const vec4& border() const { return borderPixels; }
    float pixelsPerUnit() const { return ppu; }
    // Texture coordinates of the rect: (u0, v0, u1, v1).
    vec4 uv() const;
    // Texture coordinates of the inner corners of the 9-slice border: (u0, v0, u1, v1).
    vec4 innerUV() const;
    // Size in world units (pixels / pixelsPerUnit).
    vec2 size() const { return area.size() / ppu; }

protected:
    void RequestDestroy(bool) override {}

private:
    std::shared_ptr<Texture2D> tex;
    Rect area;
    vec2 pivotFraction;
    float ppu;
    vec4 borderPixels;
};

}  // namespace eng
