#pragma once
// Draws every root canvas in the renderer's overlay pass, after the cameras: one vertex buffer per
// frame for all canvases, the glyph atlas mirrored into a texture that is uploaded only where glyphs
// were added. The layout runs before the cameras draw, so that a screen covered by opaque UI draws no
// camera. The quads are painted in drawing order with no depth buffer: what a later opaque quad
// paints over is cut out of the quads under it (OpaqueCuts.h), opaque quads are drawn without
// blending, plain colour reads no texture, and quads of one texture (or of plain colour) and blending
// share a draw call where nothing drawn between them overlaps. A
// popup's shade over the whole screen is folded into the colours under it instead of being drawn.
// Registered once, by the first canvas that is enabled.
#include <cstdint>
#include <memory>

namespace eng {

struct OverlayContext;
struct RenderStats;
class UiMesh;

class CanvasRenderer {
public:
    static void EnsureRegistered();
    // Draws the meshes of all canvases now (the overlay pass calls this); false without GL. The
    // overdraw view counts fragments instead (see Renderer::SetOverdrawView); `stats` gets the
    // draw calls, triangles and state changes added.
    static bool DrawAll(int screenWidth, int screenHeight, bool overdrawView = false,
                        RenderStats* stats = nullptr);
    // How many times the atlas texture received pixels; a steady screen adds none.
    static std::uint64_t atlasUploads();
    static int lastDrawCalls();
    // Quads of the last frame left out because an opaque quad above hid them.
    static int lastHiddenQuads();
    // Translucent plain colours over the whole screen (a popup's shade) are not drawn but folded into
    // the colours under them, the cameras' included (see UiShadeFold.h); on by default, off to draw
    // them as they are (to compare the two pictures).
    static void SetShadeFolding(bool on);
    // Such shades left out of the last frame.
    static int lastFoldedShades();
    // Plain colour (the atlas's white texel) is drawn by a program that reads no texture, blended or
    // not, and the parts of sprites whose texels are all one opaque colour are drawn as plain colour
    // (see UiSpriteFrame). On by default; off, only opaque plain colour skips the texture and sprites
    // are sampled (to compare the two pictures, or to measure one build both ways).
    static void SetPlainColour(bool on);
    static bool plainColour();
};

}  // namespace eng
