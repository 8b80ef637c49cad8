#pragma once
// Draws the frame: every enabled camera in depth order (render-texture cameras first), the mesh
// renderers on the layers each camera sees, then the overlay passes (the UI) on top, then shows it.
// The overlays are asked first what they will paint opaque: a screen camera they cover entirely is not
// drawn, and pixels they cover are not shaded by the cameras. Without a GL context (headless without
// --render) it draws nothing; bounds, rays and world-to-screen still work, as they are pure maths.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace eng {

class GraphicsContext;
class Camera;
class Texture2D;

// What an overlay pass finds when it is called: the GL context current, `framebuffer` bound (the
// screen's: the window's back buffer goes through it, and headless it is the offscreen screen),
// the viewport the full screen in pixels, depth test and culling off, blending off.
struct RenderStats;
// Whole screen pixels, origin bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// A map of red, green and blue, x -> x * scale + offset: what a translucent colour c of alpha a laid
// over the whole screen does to everything under it (scale 1 - a, offset c * a). Blending mixes
// colours in proportions that add up to one, so the map commutes with it: applying it to every colour
// drawn before the layer gives the picture the layer would, without drawing it.
struct ColorTint {
    float scale = 1;
    vec3 offset{0};
    bool identity() const { return scale == 1 && offset == vec3(0); }
    vec3 Apply(vec3 c) const { return c * scale + offset; }
    // This map after `first`.
    ColorTint After(const ColorTint& first) const { return {scale * first.scale, Apply(first.offset)}; }
};

struct OverlayContext {
    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    std::int64_t frame = 0;
    bool overdrawView = false;     // draw a count of fragments instead of colours (see SetOverdrawView)
    RenderStats* stats = nullptr;  // the frame's figures, for the pass to add its own to
    // Filled by the cover callbacks: pixels the pass is going to paint opaque, which the screen's
    // cameras then leave unshaded.
    std::vector<PixelRect>* opaqueRects = nullptr;
    // Given to the cover callback of the first pass only (nothing else draws between the cameras and
    // it): a tint the screen's cameras then apply to every colour they draw, for a pass that leaves
    // out a translucent layer over the whole screen and tints what it draws under it the same way.
    ColorTint* screenTint = nullptr;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int programChanges = 0;   // glUseProgram
    int materialChanges = 0;  // uniform uploads of a new material
    int textureBinds = 0;
    int meshBinds = 0;               // vertex array changes
    int culled = 0;                  // renderers outside the view
    int hiddenInside = 0;            // renderers left out: wholly inside a shell drawn around them
    int occluded = 0;                // renderers left out: their box hidden behind the rest drawn
    int trianglesLitAtVertices = 0;  // of the triangles, those whose vertex normals agree
    int trianglesOneSided = 0;       // of the triangles, those of closed surfaces: back faces left out
    int camerasCovered = 0;          // screen cameras not drawn: an overlay hid them entirely
    int pixelsCovered = 0;           // of screen cameras' viewports, left unshaded under opaque overlays
    int camerasTinted = 0;           // screen cameras drawn with an overlay's tint (see ColorTint)
    // What the overlay passes (the UI) drew, counted apart from the cameras' figures above.
    int overlayDrawCalls = 0;
    int overlayTriangles = 0;
    int overlayStateChanges = 0;  // texture binds and blend switches
    double cpuMilliseconds = 0;   // time spent in Render, GL calls included, without the present
    // Of that, the time inside the GL draw calls: the driver's share (on a software rasterizer it
    // shades the vertices there), so cpuMilliseconds - drawSubmitMilliseconds is the renderer's own.
    double drawSubmitMilliseconds = 0;
    int stateChanges() const { return programChanges + materialChanges + textureBinds + meshBinds; }
};

class Renderer final : public Subsystem {
public:
    using OverlayPass = std::function<void(const OverlayContext&)>;
    // Asked before the cameras draw: true when the pass is going to cover the whole screen with
    // opaque pixels, so that the screen's cameras need not draw at all; it may also add the
    // rectangles it will paint opaque to `opaqueRects`.
    using OverlayCover = std::function<bool(const OverlayContext&)>;

    // `context` may be null: then nothing is drawn. The screen size is Screen's.
    explicit Renderer(GraphicsContext* context);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();

    // Overlay passes run in ascending order (equal orders in the order added) after the cameras, every
    // frame that draws. They can be added before the renderer exists; the token removes the pass.
    static std::uint64_t AddOverlayPass(int order, OverlayPass pass, OverlayCover cover = {});
    static void RemoveOverlayPass(std::uint64_t token);

    void Render() override;
    // Draws one camera now, into its target texture or the screen (icons are made this way at
    // start-up). False without GL.
    bool RenderCamera(Camera& camera);

    // A development view: every fragment shaded adds 1 to the red channel of a black screen, so that
    // a screenshot's red value is how many times each pixel was shaded (overdraw).
    void SetOverdrawView(bool on);
    bool overdrawView() const;

    bool hasGL() const { return context != nullptr; }
    const RenderStats& lastFrameStats() const { return stats; }
    GraphicsContext* graphicsContext() const { return context; }

    // The last finished frame (overlays included) as a texture, or null without GL.
    std::shared_ptr<Texture2D> CaptureScreen();
    // Writes it as a PNG; false with `error` set when there is no GL or the file cannot be written.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

private:
    void ClearScreen(int width, int height, bool depth = true, const ColorTint& tint = {});
    struct Impl;
    GraphicsContext* context;
    std::unique_ptr<Impl> impl;
    RenderStats stats;
};

}  // namespace eng
