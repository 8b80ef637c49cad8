#pragma once
// The GL ES 3.0 context the renderer draws with: a window's, or an offscreen one for headless runs.
// GPU objects remember the generation they were made in; when contexts come and go the generation
// changes and they are made again instead of using names from a dead context.
#include <cstdint>
#include <string>

namespace eng {

class GraphicsContext {
public:
    GraphicsContext();
    virtual ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    virtual bool MakeCurrent() = 0;
    // Shows the finished frame (a window swaps; offscreen does nothing).
    virtual void Present() {}
    // The size of the default framebuffer in pixels (offscreen: the size asked for).
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    // False for a surfaceless context, which has no default framebuffer to draw into.
    virtual bool hasDefaultFramebuffer() const = 0;
    virtual std::string description() const = 0;

    // The context that exists (one at a time), or null: headless runs without GL have none.
    static GraphicsContext* Current();
    static std::uint64_t generation();
};

}  // namespace eng
