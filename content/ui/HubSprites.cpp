/*
 * Paints the hub's small sprites at run time from mathematical shapes instead of loading images.
 * Each public function hands Draw a shape, which maps a point to a colour with alpha, and Draw
 * samples it into a new texture. The rarity sprites share one colour table, and rounded corners
 * come from one distance function. A variant is painted on its first request and kept in a static
 * inside its function, so later calls return the same shared sprite.
 */
#include "content/ui/HubSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace content::ui::sprites {

namespace {
using Gameplay::Mechanic::Rarity;
// Coverage of a shape by 4 x 4 samples per pixel, for soft edges.
using Shape = std::function<eng::vec4(float x, float y)>;  // colour with alpha, (0,0) bottom left

// The border is passed on to the sprite as the margins that keep their shape when it is stretched;
// the zero default means none.
std::shared_ptr<eng::Sprite> Draw(int w, int h, const Shape& shape, eng::vec4 border = {0, 0, 0, 0}) {
    auto tex = eng::Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            eng::vec4 sum{0};
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    eng::vec4 c = shape(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
                    // Colours are weighted by alpha, so transparent samples add nothing to the
                    // colour. With 8 opaque red samples and 8 clear ones the pixel comes out pure
                    // red at alpha 0.5, not a darkened red.
                    sum += eng::vec4(eng::vec3(c) * c.a, c.a);
                }
            sum /= 16.0f;
            // Undoes the weighting. A pixel with no coverage would divide by zero, so it becomes
            // transparent white instead.
            eng::vec3 rgb = sum.a > 0 ? eng::vec3(sum) / sum.a : eng::vec3(1);
            tex->SetPixel(x, y, eng::vec4(rgb, sum.a));
        }
    tex->Apply();
    return eng::Sprite::Create(tex, eng::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                               {0.5f, 0.5f}, 100.0f, border);
}

// Distance from a point to a rounded rectangle's edge (negative inside).
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // Works on the box shrunk by r and takes r off at the end. For the 96-unit frame with r = 28,
    // the centre gives q = -20 on both axes and so -20 - 28 = -48, the distance to the edge; the
    // corner (0, 0) gives q = 28 and about 39.6 - 28 = 11.6, outside.
    float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Any value other than RARE and UNIQUE gets the plain grey.
eng::vec4 RarityColor(Rarity rarity) {
    switch (rarity) {
        case Rarity::RARE:
            return {0.29f, 0.56f, 0.89f, 1};
        case Rarity::UNIQUE:
            return {0.95f, 0.72f, 0.16f, 1};
        default:
            return {0.62f, 0.64f, 0.66f, 1};
    }
}
}  // namespace

std::shared_ptr<const eng::Sprite> RarityFrame(Rarity rarity) {
    static std::shared_ptr<const eng::Sprite> made[3];
    // The enum's number is the index, so the values must stay within 0 to 2; a new rarity needs a
    // larger array here and in RarityButton.
    auto& sprite = made[static_cast<int>(rarity)];
    if (!sprite) {
        eng::vec4 edge = RarityColor(rarity);
        // The border of 36 is wider than the corner radius of 28, so stretching leaves the round
        // corners intact.
        sprite = Draw(96, 96,
                      [edge](float x, float y) {
                          float d = RoundedBox(x, y, 48, 48, 48, 48, 28);
                          if (d > 0) return eng::vec4(0);
                          // A thick coloured border around a warm white card.
                          eng::vec4 c = d > -10 ? edge : eng::vec4(0.98f, 0.97f, 0.94f, 1);
                          // Fades the outermost unit: 0.4 inside the edge gives alpha 0.4, and
                          // from 1 inwards it is opaque.
                          c.a = std::clamp(-d, 0.0f, 1.0f);
                          return c;
                      },
                      {36, 36, 36, 36});
    }
    return sprite;
}

std::shared_ptr<const eng::Sprite> RarityButton(Rarity rarity) {
    static std::shared_ptr<const eng::Sprite> made[3];
    auto& sprite = made[static_cast<int>(rarity)];
    if (!sprite) {
        eng::vec4 face = RarityColor(rarity);
        // Here too the border (24) exceeds the radius (22). No early exit is needed outside the
        // shape, since the clamp makes alpha 0 there.
        sprite = Draw(64, 64,
                      [face](float x, float y) {
                          float d = RoundedBox(x, y, 32, 32, 32, 32, 22);
                          eng::vec4 c = face;
                          // A lighter top half, like a raised key.
                          if (y > 34) c = eng::vec4(eng::vec3(face) * 0.85f + 0.15f, 1);
                          c.a = std::clamp(-d, 0.0f, 1.0f);
                          return c;
                      },
                      {24, 24, 24, 24});
    }
    return sprite;
}

std::shared_ptr<const eng::Sprite> Wrench(bool lit) {
    static std::shared_ptr<const eng::Sprite> made[2];
    auto& sprite = made[lit ? 1 : 0];
    if (!sprite) {
        eng::vec4 color = lit ? eng::vec4(0.93f, 0.45f, 0.16f, 1) : eng::vec4(0.78f, 0.78f, 0.78f, 1);
        sprite = Draw(64, 64, [color](float x, float y) {
            // A diagonal handle with a round open-jawed head at the top right.
            float u = (x + y) / std::sqrt(2.0f), v = (x - y) / std::sqrt(2.0f);
            // Here u runs along the diagonal and v across it. The handle stops at 62, just short
            // of the head's centre at (44, 44), where u is about 62.2, so it does not fill the
            // jaw.
            bool handle = std::fabs(v) < 5.5f && u > 10 && u < 62;
            float hx = x - 44, hy = y - 44;
            bool head = std::hypot(hx, hy) < 15;
            // The jaw is a slot as wide as the handle, cut from the head's centre outwards.
            bool jaw = std::fabs((hx - hy) / std::sqrt(2.0f)) < 5.5f && (hx + hy) > 0;
            eng::vec4 c = color;
            c.a = (handle || head) && !jaw ? 1.0f : 0.0f;
            return c;
        });
    }
    return sprite;
}

std::shared_ptr<const eng::Sprite> Lock() {
    static std::shared_ptr<const eng::Sprite> sprite;
    if (!sprite)
        sprite = Draw(64, 64, [](float x, float y) {
            eng::vec4 body{0.3f, 0.3f, 0.32f, 1};
            float box = RoundedBox(x, y, 32, 22, 22, 17, 5);
            // Distance from a circle of radius 13; under 4 gives a band 8 wide. The shackle starts
            // at y = 38, one unit below the body's top at 39, so the two join.
            float ring = std::fabs(std::hypot(x - 32, y - 40) - 13);
            bool shackle = ring < 4 && y > 38;
            bool keyhole = std::hypot(x - 32, y - 25) < 4 || (std::fabs(x - 32) < 2 && y > 13 && y < 25);
            // The keyhole is painted in a light colour, not cut out, so it stays opaque.
            if (box < 0 && keyhole) return eng::vec4(0.95f, 0.95f, 0.95f, 1);
            body.a = box < 0 || shackle ? 1.0f : 0.0f;
            return body;
        });
    return sprite;
}

std::shared_ptr<const eng::Sprite> Star(bool lit) {
    static std::shared_ptr<const eng::Sprite> made[2];
    auto& sprite = made[lit ? 1 : 0];
    if (!sprite) {
        eng::vec4 color = lit ? eng::vec4(1.0f, 0.78f, 0.18f, 1) : eng::vec4(0.8f, 0.8f, 0.8f, 1);
        sprite = Draw(64, 64, [color](float x, float y) {
            // Inside a five-pointed star: the radius limit between the outer and inner points.
            float dx = x - 32, dy = y - 31;
            float r = std::hypot(dx, dy);
            // With dx first the angle is measured from straight up, which puts one point of the
            // star at the top.
            float a = std::atan2(dx, dy);
            constexpr float kSector = 2 * 3.14159265f / 5;
            // Gives 1 at a point and 0 midway between two points. Adding 100 sectors keeps the
            // fmod argument positive for negative angles. Straight up gives t = 1 and a limit of
            // 29; 36 degrees further gives t = 0 and a limit of 12.
            float t = std::fabs(std::fmod(a + 100 * kSector, kSector) - kSector / 2) / (kSector / 2);
            float limit = 12 + (29 - 12) * t;
            eng::vec4 c = color;
            c.a = r < limit ? 1.0f : 0.0f;
            return c;
        });
    }
    return sprite;
}

}  // namespace content::ui::sprites
