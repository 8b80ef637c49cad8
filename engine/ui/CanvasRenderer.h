#pragma once
// Draws every root canvas in the renderer's overlay pass, after the cameras: one vertex buffer per
// frame, one draw call per batch, with the glyph atlas mirrored into a texture that is uploaded only
// where glyphs were added. Registered once, by the first canvas that is enabled.
#include <cstdint>
#include <memory>

namespace eng {

struct OverlayContext;
class UiMesh;

class CanvasRenderer {
public:
    static void EnsureRegistered();
    // Draws the meshes of all canvases now (the overlay pass calls this); false without GL.
    static bool DrawAll(int screenWidth, int screenHeight);
    // How many times the atlas texture received pixels; a steady screen adds none.
    static std::uint64_t atlasUploads();
    static int lastDrawCalls();
};

}  // namespace eng
