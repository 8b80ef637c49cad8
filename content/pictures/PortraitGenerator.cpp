/*
 * Draws a cartoon portrait from nothing but an index. Choose turns the index into a Face, and the
 * Draw functions paint that face in layers on one canvas, from background and shoulders to beard
 * and hat. They share fixed coordinates around the centre (64, 64), so moving one feature means
 * checking those that overlap it. Later layers hide parts of earlier ones, which makes the order
 * of the calls part of the picture.
 */
#include "content/pictures/PortraitGenerator.h"

#include <array>
#include <cmath>

#include "content/pictures/Canvas2D.h"
#include "engine/core/Random.h"

namespace content {

using eng::vec2;
using eng::vec4;

namespace {
// The palettes are picked by remainder of their size, so entries can be added without touching the
// bounds, but doing so changes which face an index gives.
const std::array<vec4, 6> SKIN = {vec4(0.98f, 0.85f, 0.72f, 1), vec4(0.94f, 0.76f, 0.6f, 1),
                                  vec4(0.85f, 0.64f, 0.47f, 1), vec4(0.72f, 0.52f, 0.36f, 1),
                                  vec4(0.55f, 0.38f, 0.26f, 1), vec4(0.4f, 0.27f, 0.19f, 1)};
const std::array<vec4, 6> HAIR = {vec4(0.1f, 0.08f, 0.07f, 1),  vec4(0.3f, 0.2f, 0.12f, 1),
                                  vec4(0.55f, 0.35f, 0.18f, 1), vec4(0.85f, 0.7f, 0.4f, 1),
                                  vec4(0.6f, 0.2f, 0.12f, 1),   vec4(0.2f, 0.2f, 0.24f, 1)};
const std::array<vec4, 6> BACK = {vec4(0.458f, 0.812f, 0.855f, 1), vec4(0.761f, 0.635f, 0.537f, 1),
                                  vec4(0.82f, 0.855f, 0.506f, 1),  vec4(0.95f, 0.72f, 0.55f, 1),
                                  vec4(0.7f, 0.75f, 0.92f, 1),     vec4(0.9f, 0.66f, 0.74f, 1)};
const std::array<vec4, 6> CLOTH = {vec4(0.2f, 0.35f, 0.6f, 1),  vec4(0.7f, 0.2f, 0.2f, 1),
                                   vec4(0.25f, 0.5f, 0.3f, 1),  vec4(0.9f, 0.6f, 0.15f, 1),
                                   vec4(0.35f, 0.3f, 0.45f, 1), vec4(0.85f, 0.85f, 0.82f, 1)};
}  // namespace

namespace {
// What makes one face: its tones and the features it has, the same for the same index on every run.
struct Face {
    int index = 0;
    vec4 skin, hair;
    bool old = false;
    int style = 0;  // 0 short, 1 long, 2 bald, 3 bun, 4 spiky
    bool glasses = false, hat = false, beard = false;
};

Face Choose(int index) {
    // Features step through their lists at different strides, so that no two of the first thirty
    // faces are alike; our own random stream only nudges the tones.
    eng::RandomGenerator rng(static_cast<std::uint32_t>(9176 + index * 7919));
    // Shifts the picks by one after every six faces, so the same skin does not always meet the
    // same hair. Index 7 has round 1: skin (7 + 1) % 6 = 2, style (14 + 1) % 5 = 0, and old, since
    // 7 % 4 is 3.
    const int round = index / 6;
    Face f;
    f.index = index;
    f.skin = SKIN[(index + round) % SKIN.size()];
    f.hair = HAIR[(index * 5 + 2 + round) % HAIR.size()];
    // One factor for all three channels changes the brightness by up to 4 percent and leaves the
    // hue nearly alone.
    f.skin = vec4(glm::clamp(eng::vec3(f.skin) * rng.Range(0.96f, 1.04f), 0.0f, 1.0f), 1);
    f.old = index % 4 == 3;
    // Replaces the chosen tone before anything is drawn, so brows and beard turn grey with the
    // hair.
    if (f.old) f.hair = vec4(0.78f, 0.78f, 0.8f, 1);
    f.style = (index * 2 + round) % 5;
    f.glasses = index % 5 == 1 || index % 8 == 3;
    // Glasses rule out a hat, and since old faces have remainder 3 here, they have no hat either.
    f.hat = !f.glasses && index % 4 == 2;
    f.beard = f.style != 1 && index % 5 == 3;
    return f;
}

// The round background, the shoulders in their clothes and the neck.
void DrawShoulders(Canvas2D& c, const Face& f) {
    const int index = f.index, round = index / 6;
    const vec4 skin = f.skin;
    vec4 back = BACK[(index + round) % BACK.size()];
    // The darker disc is 5 wider than the one over it, which leaves a rim.
    c.Circle({64, 64}, 63, back * vec4(0.85f, 0.85f, 0.85f, 1));
    c.Circle({64, 64}, 58, back);
    vec4 cloth = CLOTH[(index * 3 + round) % CLOTH.size()];
    c.Fill(
        {10, 0}, {118, 40},
        [](float x, float y) {
            float dx = (x - 64) / 52, dy = (y - 2) / 36;
            // The second test cuts the shoulders off at the inner disc, so the clothes do not
            // spill over the rim.
            return dx * dx + dy * dy <= 1 && std::hypot(x - 64, y - 64) <= 58;
        },
        cloth);
    c.Polygon({{54, 30}, {74, 30}, {64, 18}}, skin);  // neck opening
    // The neck reaches up to y 46 while the chin comes down to 38; the face is drawn later and
    // hides the join.
    c.RoundedRect({56, 28}, {72, 46}, 6, skin);
}

// Long hair behind the face, the ears and the face.
void DrawHead(Canvas2D& c, const Face& f) {
    const vec4 skin = f.skin, hair = f.hair;
    const int style = f.style;
    vec2 face{64, 70};
    // Drawn before ears and face, so it shows only beside and below them.
    if (style == 1) c.RoundedRect({36, 34}, {92, 86}, 18, hair);  // long hair behind the face
    // The ears are centred on the face's edges, 64 - 27 = 37 and 64 + 27 = 91, so the face covers
    // their inner halves.
    c.Ellipse({37, 70}, {6, 9}, skin * vec4(0.95f, 0.95f, 0.95f, 1));
    c.Ellipse({91, 70}, {6, 9}, skin * vec4(0.95f, 0.95f, 0.95f, 1));
    c.Ellipse(face, {27, 32}, skin);
}

void DrawHair(Canvas2D& c, const Face& f) {
    const vec4 hair = f.hair;
    const int style = f.style;
    switch (style) {
        case 0:
            c.Fill(
                {36, 78}, {92, 104},
                [](float x, float y) {
                    float dx = (x - 64) / 28, dy = (y - 82) / 22;
                    // The fringe is cut at y 84 on the left half and at 80 on the right, which
                    // makes it look parted.
                    return dx * dx + dy * dy <= 1 && y > 84 - (x < 64 ? 0 : 4);
                },
                hair);
            break;
        case 1:
            c.Fill(
                {36, 76}, {92, 104},
                [](float x, float y) {
                    float dx = (x - 64) / 29, dy = (y - 80) / 23;
                    return dx * dx + dy * dy <= 1 && y > 82;
                },
                hair);
            break;
        case 2:
            // A bald head keeps only a tuft at each side.
            c.Ellipse({38, 80}, {5, 8}, hair);
            c.Ellipse({90, 80}, {5, 8}, hair);
            break;
        case 3:
            c.Fill(
                {36, 80}, {92, 104},
                [](float x, float y) {
                    float dx = (x - 64) / 28, dy = (y - 84) / 20;
                    return dx * dx + dy * dy <= 1 && y > 86;
                },
                hair);
            // The bun spans y 98 to 118 and so overlaps the top of the hair at 104.
            c.Circle({64, 108}, 10, hair);
            break;
        default:
            for (int k = 0; k < 7; ++k) {
                float x = 40 + k * 8.0f;
                // Seven spikes stand 8 apart from x 40 to 88; the middle one reaches y 104 and the
                // outer ones 98. The cap drawn next fills the gaps between their feet.
                c.Polygon({{x - 5, 86}, {x + 5, 86}, {x + 1, 104 - std::abs(k - 3) * 2.0f}}, hair);
            }
            c.Fill(
                {36, 80}, {92, 96},
                [](float x, float y) { return std::hypot((x - 64) / 28, (y - 84) / 12) <= 1 && y > 86; },
                hair);
    }
}

// Eyes and brows, and the glasses over them.
void DrawEyes(Canvas2D& c, const Face& f) {
    const vec4 hair = f.hair;
    const bool old = f.old, glasses = f.glasses;
    vec4 white(0.98f, 0.98f, 0.98f, 1), eye(0.15f, 0.12f, 0.1f, 1);
    for (float x : {53.0f, 75.0f}) {
        c.Ellipse({x, 72}, {5, 4}, white);
        c.Circle({x + 0.5f, 72}, 2.4f, eye);
        // An old face's brows drop by one at their left end; the others are level.
        c.Line({x - 5, 80 + (old ? 0.0f : 1.0f)}, {x + 5, 81}, 2.2f, hair * vec4(0.8f, 0.8f, 0.8f, 1));
    }
    if (glasses) {
        vec4 frame(0.12f, 0.12f, 0.14f, 1);
        for (float x : {53.0f, 75.0f}) {
            c.Fill(
                {x - 9, 64}, {x + 9, 80},
                [x](float px, float py) {
                    float d = std::hypot((px - x) / 8.5f, (py - 72) / 7);
                    // Only the outer fifth of the ellipse is filled, so the eyes drawn before stay
                    // visible through the lenses.
                    return d <= 1 && d >= 0.8f;
                },
                frame);
        }
        // The bridge runs from x 61 to 67, just overlapping the rims, which end at 53 + 8.5 = 61.5
        // and 75 - 8.5 = 66.5.
        c.Line({61, 73}, {67, 73}, 1.5f, frame);
    }
}

// Nose, lips and an old face's lines.
void DrawMouth(Canvas2D& c, const Face& f) {
    const vec4 skin = f.skin;
    const bool old = f.old;
    c.Ellipse({64, 63}, {3.5f, 5}, skin * vec4(0.88f, 0.88f, 0.88f, 1));
    vec4 lips(0.75f, 0.35f, 0.35f, 1);
    c.Fill(
        {54, 48}, {74, 56},
        [](float x, float y) {
            float dx = (x - 64) / 9;
            // The lower half of an ellipse, flat on top: 4 deep in the middle and closing to
            // nothing at x 55 and 73. The width test comes first, so the root never gets a
            // negative number.
            return dx * dx <= 1 && y <= 54 && y >= 54 - 4 * std::sqrt(1 - dx * dx);
        },
        lips);
    if (old) {
        c.Line({44, 62}, {47, 56}, 1, skin * vec4(0.8f, 0.8f, 0.8f, 1));
        c.Line({84, 62}, {81, 56}, 1, skin * vec4(0.8f, 0.8f, 0.8f, 1));
    }
}

void DrawBeardAndHat(Canvas2D& c, const Face& f) {
    const vec4 hair = f.hair;
    const int index = f.index;
    const bool beard = f.beard, hat = f.hat;
    if (beard)
        c.Fill(
            {38, 36}, {90, 60},
            [](float x, float y) {
                float dx = (x - 64) / 26, dy = (y - 58) / 22;
                // The beard is painted after the mouth, so it leaves a hole from y 47 to 56 around
                // the lips, which lie between 50 and 54.
                return dx * dx + dy * dy <= 1 && y < 58 && !(std::abs(x - 64) < 9 && y > 47 && y < 56);
            },
            hair);
    if (hat) {
        vec4 cap = CLOTH[(index + 2) % CLOTH.size()];
        c.Fill(
            {36, 86}, {92, 108},
            [](float x, float y) { return std::hypot((x - 64) / 28, (y - 88) / 20) <= 1 && y > 88; }, cap);
        // The peak runs on to x 100, past the face's edge at 91, so the cap points to the right.
        c.RoundedRect({60, 84}, {100, 91}, 3, cap * vec4(0.85f, 0.85f, 0.85f, 1));
    }
}
}  // namespace

// Needs no state between calls: the same index gives the same picture, whatever was drawn before.
std::shared_ptr<eng::Texture2D> PortraitGenerator::Draw(int index) {
    const Face face = Choose(index);
    Canvas2D c(SIZE, SIZE);
    DrawShoulders(c, face);
    DrawHead(c, face);
    DrawHair(c, face);
    DrawEyes(c, face);
    DrawMouth(c, face);
    DrawBeardAndHat(c, face);
    return c.ToTexture();
}

}  // namespace content
