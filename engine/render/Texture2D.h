#pragma once
// A picture the renderer and the UI sample: RGBA8 or single-channel pixels kept on the CPU (row 0 is
// the bottom row, as texture coordinates count), uploaded to GL lazily after Apply. The UI's glyph
// atlas uses the single-channel formats and updates sub-rectangles; part icons and portraits are RGBA.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

enum class TextureFormat {
    RGBA32,  // 4 bytes a pixel
    Alpha8,  // 1 byte a pixel, sampled as (1, 1, 1, a)
    R8,      // 1 byte a pixel, sampled as (r, 0, 0, 1)
};
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class RenderTexture;

class Texture2D final : public Object {
public:
    // Pixels start transparent black (RGBA) or 0. `mipChain` builds mipmaps at upload.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    ~Texture2D() override;
    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = false);
    // A PNG (or any picture stb reads) as RGBA; null with a logged error when it cannot be read.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path, bool mipChain = true);
    static std::shared_ptr<Texture2D> LoadFromMemory(const std::uint8_t* data, std::size_t size,
                                                     bool mipChain = true);
    // One colour everywhere, for materials' defaults and the damage look's 32 x 32 textures.
    static std::shared_ptr<Texture2D> Solid(int width, int height, const vec4& color);
    static std::shared_ptr<Texture2D> WhiteTexture();

    int width() const { return w; }
    int height() const { return h; }
    TextureFormat format() const { return fmt; }
    int bytesPerPixel() const { return fmt == TextureFormat::RGBA32 ? 4 : 1; }
    bool hasMipChain() const { return mips; }

    // The whole picture; `size` must be width x height x bytesPerPixel. Rows bottom first.
    void SetPixels(const std::uint8_t* data, std::size_t size);
    // A sub-rectangle at (x, y) of w x h pixels, rows bottom first, tightly packed. Out of range is
    // refused with a logged error and changes nothing.
    bool SetPixels(int x, int y, int width, int height, const std::uint8_t* data);
    // Float colours (0..1), whatever the format (single-channel formats keep alpha, R8 keeps red).
    void SetPixel(int x, int y, const vec4& color);
    vec4 GetPixel(int x, int y) const;
    void Fill(const vec4& color);
    const std::vector<std::uint8_t>& rawData() const { return pixels; }
    // Changes whenever the pixels do (a set, a fill, a resize, a read-back).
    std::uint64_t contentVersion() const { return contentChanges; }
    // Whether every pixel of [x0, x1) x [y0, y1) (clamped to the picture) is fully opaque; R8
    // pictures always are.
    bool IsOpaque(int x0, int y0, int x1, int y1) const;
    // The red, green and blue that every pixel has, when all have the same (a shape in alpha drawn in
    // one colour): what any filtered read gives in those channels. Found again after the pixels change.
    std::optional<vec3> UniformRgb() const;
    // New size; the old pixels stay in the lower-left corner (an atlas that grows keeps its glyphs).
    void Resize(int width, int height);
    // Copies what a render target holds into this texture (resized to fit); false without GL.
    bool ReadPixels(RenderTexture& source);

    // Commits the changes since the last Apply: uploaded now when GL is current, else at first use.
    void Apply();

    FilterMode filterMode() const { return filter; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap; }
    void SetWrapMode(TextureWrapMode mode);

    // The GL texture name with every applied change uploaded; 0 when there is no GL context.
    unsigned GetNativeTexture();
    // Binds it to the texture unit; false (and unit left alone) without GL.
    bool Bind(int unit);

    // PNG bytes (rows top first, as files hold them); empty on failure.
    std::vector<std::uint8_t> EncodeToPNG() const;
    bool SavePNG(const std::string& path) const;

protected:
    void RequestDestroy(bool immediate) override;

private:
    void MarkDirty(int x, int y, int width, int height);
    void Upload();
    void ReleaseGpu();

    int w, h;
    TextureFormat fmt;
    bool mips;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    std::vector<std::uint8_t> pixels;
    std::uint64_t contentChanges = 0;
    mutable std::uint64_t rgbCheckedAt = ~0ull;
    mutable std::optional<vec3> uniformRgb;
    // Dirty area since the last Apply, and the area Apply committed that GL has not seen yet.
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    int pendX0 = 0, pendY0 = 0, pendX1 = 0, pendY1 = 0;
    bool applied = false;  // Apply was called at least once, so there is something to show
    bool samplerDirty = true;
    unsigned glName = 0;
    int glWidth = 0, glHeight = 0;
    std::uint64_t glGeneration = 0;
};

}  // namespace eng
