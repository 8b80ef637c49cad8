#pragma once
// A texture that cameras draw into (part icons, the screen itself when offscreen). Lives on the GPU
// only; Texture2D::ReadPixels copies it to the CPU, where it survives a lost context.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"

namespace eng {

class RenderTexture final : public Object {
public:
    // RGBA8 colour with a 24-bit depth buffer when `depth` is set.
    RenderTexture(int width, int height, bool depth = true);
    ~RenderTexture() override;
    static std::shared_ptr<RenderTexture> Create(int width, int height, bool depth = true);

    int width() const { return w; }
    int height() const { return h; }
    void Resize(int width, int height);

    // Makes the GL objects if needed and returns the framebuffer name; 0 without GL.
    unsigned GetFramebuffer();
    unsigned GetNativeTexture();
    // Reads the colour (rows bottom first, RGBA8) into `out`; false without GL.
    bool ReadPixels(std::uint8_t* out);

protected:
    void RequestDestroy(bool immediate) override;

private:
    bool Ensure();
    void ReleaseGpu();
    int w, h;
    bool withDepth;
    unsigned fbo = 0, color = 0, depthBuffer = 0;
    std::uint64_t glGeneration = 0;
};

}  // namespace eng
