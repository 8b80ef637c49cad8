#pragma once
// A GL ES 3 context with no window and no display, for headless runs that draw (--render): EGL on
// Mesa's surfaceless platform. There is no default framebuffer; the renderer draws into its own.
#include <memory>
#include <string>

#include "engine/platform/GraphicsContext.h"

namespace eng {

class OffscreenContext final : public GraphicsContext {
public:
    // Null, with `error` set, when EGL or GL ES 3 is not available.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error = nullptr);
    ~OffscreenContext() override;

    bool MakeCurrent() override;
    // Finishes the frame's picture, as a window's swap does: without it the driver keeps queuing every
    // frame's commands (a flush alone lets them pile up too), and memory grows with each frame drawn.
    void Present() override;
    int drawableWidth() const override { return w; }
    int drawableHeight() const override { return h; }
    void SetSize(int width, int height);
    bool hasDefaultFramebuffer() const override { return false; }
    std::string description() const override { return info; }

private:
    OffscreenContext() = default;
    void* display = nullptr;
    void* context = nullptr;
    int w = 0, h = 0;
    std::string info;
};

}  // namespace eng
