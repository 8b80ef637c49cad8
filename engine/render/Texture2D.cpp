/*
 * Keeps a picture's pixels in CPU memory and mirrors them into a GL texture. Writers change the
 * CPU copy and widen a dirty rectangle; Apply moves that rectangle into a pending one, and Upload
 * sends the pending area when a context is available, at once or at the next Bind or
 * GetNativeTexture. Upload also creates the GL texture anew when there is none, its context is
 * gone or the size changed, which works because the CPU copy is kept. A change counter, raised
 * with each marked change, lets UniformRgb reuse its last answer.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/GlCommon.h"
#include "engine/render/RenderTexture.h"

namespace eng {

namespace {
// Clamps before scaling, since a value outside 0..255 would not survive the cast to a byte. Rounds
// to nearest: 0.5 gives 127.5, stored as 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Swaps rows from the outside in, between the bottom-first order used here and the top-first order
// of picture files. With 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
void FlipRows(std::vector<std::uint8_t>& data, int width, int height, int bpp) {
    std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(bpp);
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = data.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = data.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel and later divisions by the width or
// height are sound. Nothing is marked dirty: the first upload sends the whole picture anyway.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Object("Texture2D"), w(std::max(width, 1)), h(std::max(height, 1)), fmt(format), mips(mipChain) {
    pixels.assign(
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(bytesPerPixel()),
        0);
}

Texture2D::~Texture2D() {
    ReleaseGpu();
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(const std::uint8_t* data, std::size_t size,
                                                     bool mipChain) {
    int width = 0, height = 0, channels = 0;
    // stb takes the length as an int, so anything above 0x7fffffff is refused before the cast.
    // These cases return null without a log line.
    if (data == nullptr || size == 0 || size > 0x7fffffff) return nullptr;
    // The final 4 makes stb expand every picture to four channels, so the decoded block has
    // exactly the size of an RGBA32 pixel buffer; `channels` only receives the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        Log::Error(std::string("Texture2D: cannot decode picture: ") + stbi_failure_reason());
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, mipChain);
    std::memcpy(tex->pixels.data(), decoded, tex->pixels.size());
    stbi_image_free(decoded);
    FlipRows(tex->pixels, width, height, 4);  // files hold the top row first
    // The pixels were written directly, past the setters, so the change has to be marked by hand
    // before Apply can commit it.
    tex->MarkDirty(0, 0, width, height);
    tex->Apply();
    return tex;
}

// An empty file reaches the decoder with size 0 and comes back as null, so it is logged as not
// being a picture. On success the path becomes the texture's name.
std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path, bool mipChain) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture2D: cannot open " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = LoadFromMemory(bytes.data(), bytes.size(), mipChain);
    if (!tex)
        Log::Error("Texture2D: " + path + " is not a picture");
    else
        tex->SetName(path);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, const vec4& color) {
    auto tex = Create(width, height);
    tex->Fill(color);
    tex->Apply();
    return tex;
}

// Made on the first call and shared by every caller after that, so changing its pixels or sampler
// modes would show everywhere it is used.
std::shared_ptr<Texture2D> Texture2D::WhiteTexture() {
    static std::shared_ptr<Texture2D> white = [] {
        auto t = Solid(4, 4, vec4(1));
        t->SetName("white");
        return t;
    }();
    return white;
}

// Keeps one bounding rectangle, half open, and an empty one is replaced instead of merged. Single
// pixels at (0, 0) and (9, 9) therefore grow it to 10 x 10, so 100 pixels are sent. Every pixel
// change has to pass through here, or neither Apply nor the users of the change counter will
// notice it.
void Texture2D::MarkDirty(int x, int y, int width, int height) {
    ++contentChanges;
    if (dirtyX1 <= dirtyX0 || dirtyY1 <= dirtyY0) {
        dirtyX0 = x, dirtyY0 = y, dirtyX1 = x + width, dirtyY1 = y + height;
    } else {
        dirtyX0 = std::min(dirtyX0, x), dirtyY0 = std::min(dirtyY0, y);
        dirtyX1 = std::max(dirtyX1, x + width), dirtyY1 = std::max(dirtyY1, y + height);
    }
}

bool Texture2D::IsOpaque(int x0, int y0, int x1, int y1) const {
    if (fmt == TextureFormat::R8) return true;
    // An area that is empty after clamping has no pixel to fail the test and so counts as opaque.
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(w, x1), y1 = std::min(h, y1);
    const std::size_t bpp = static_cast<std::size_t>(bytesPerPixel());
    // Alpha is the fourth byte of an RGBA pixel, and the only byte of an Alpha8 one.
    const std::size_t alpha = fmt == TextureFormat::RGBA32 ? 3 : 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels[(static_cast<std::size_t>(y) * w + x) * bpp + alpha] != 255) return false;
    return true;
}

std::optional<vec3> Texture2D::UniformRgb() const {
    // The counter starts at 0 and the remembered value at its maximum, so the first call does the
    // scan. A "no" is remembered as well, as an empty optional.
    if (rgbCheckedAt == contentChanges) return uniformRgb;
    rgbCheckedAt = contentChanges;
    uniformRgb.reset();
    if (pixels.empty()) return uniformRgb;
    // Alpha8 is sampled with white in the colour channels, so the stored bytes do not matter.
    if (fmt == TextureFormat::Alpha8) {
        uniformRgb = vec3(1);
        return uniformRgb;
    }
    const std::size_t bpp = static_cast<std::size_t>(bytesPerPixel());
    const std::size_t channels = fmt == TextureFormat::RGBA32 ? 3 : 1;
    // Compares each pixel with the first one, leaving alpha out: (255, 0, 0, 10) and (255, 0, 0,
    // 200) still agree on (1, 0, 0).
    for (std::size_t i = bpp; i < pixels.size(); i += bpp)
        if (std::memcmp(&pixels[i], pixels.data(), channels) != 0) return uniformRgb;
    if (fmt == TextureFormat::R8)
        uniformRgb = vec3(pixels[0] / 255.0f, 0, 0);
    else
        uniformRgb = vec3(pixels[0], pixels[1], pixels[2]) / 255.0f;
    return uniformRgb;
}

void Texture2D::SetPixels(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size != pixels.size()) {
        Log::Error("Texture2D.SetPixels: " + std::to_string(size) + " bytes given, " +
                   std::to_string(pixels.size()) + " needed");
        return;
    }
    std::memcpy(pixels.data(), data, size);
    MarkDirty(0, 0, w, h);
}

bool Texture2D::SetPixels(int x, int y, int width, int height, const std::uint8_t* data) {
    // Null data is refused even for an empty block, because this test comes before the one for
    // zero size.
    if (data == nullptr || width < 0 || height < 0 || x < 0 || y < 0 || x + width > w || y + height > h) {
        Log::Error("Texture2D.SetPixels: block outside the " + std::to_string(w) + "x" + std::to_string(h) +
                   " texture");
        return false;
    }
    // An empty block succeeds without raising the change counter.
    if (width == 0 || height == 0) return true;
    std::size_t bpp = static_cast<std::size_t>(bytesPerPixel());
    std::size_t rowBytes = static_cast<std::size_t>(width) * bpp;
    // The source rows are packed while the target rows are `w` pixels apart, hence one copy a row.
    // In an RGBA texture 4 wide, a block at (1, 2) starts at pixel 2 * 4 + 1 = 9, byte 36.
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels.data() + ((static_cast<std::size_t>(y + row) * w) + x) * bpp,
                    data + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    MarkDirty(x, y, width, height);
    return true;
}

void Texture2D::SetPixel(int x, int y, const vec4& c) {
    // Writes outside the picture are dropped silently, whereas GetPixel clamps to the nearest edge
    // pixel.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::size_t i = (static_cast<std::size_t>(y) * w + x) * static_cast<std::size_t>(bytesPerPixel());
    switch (fmt) {
        case TextureFormat::RGBA32:
            pixels[i] = ToByte(c.r), pixels[i + 1] = ToByte(c.g);
            pixels[i + 2] = ToByte(c.b), pixels[i + 3] = ToByte(c.a);
            break;
        case TextureFormat::Alpha8:
            pixels[i] = ToByte(c.a);
            break;
        case TextureFormat::R8:
            pixels[i] = ToByte(c.r);
            break;
    }
    MarkDirty(x, y, 1, 1);
}

// Gives what a shader would sample from that texel: the channels a format does not store are
// filled with the same constants the GL side yields.
vec4 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    std::size_t i = (static_cast<std::size_t>(y) * w + x) * static_cast<std::size_t>(bytesPerPixel());
    auto f = [&](std::size_t k) { return pixels[k] / 255.0f; };
    switch (fmt) {
        case TextureFormat::RGBA32:
            return {f(i), f(i + 1), f(i + 2), f(i + 3)};
        case TextureFormat::Alpha8:
            return {1, 1, 1, f(i)};
        case TextureFormat::R8:
            return {f(i), 0, 0, 1};
    }
    return vec4(0);
}

void Texture2D::Fill(const vec4& c) {
    std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    if (fmt == TextureFormat::RGBA32) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], rgba, 4);
    } else {
        // One byte a pixel, so the whole buffer takes a single value: alpha for Alpha8, red for
        // R8.
        std::fill(pixels.begin(), pixels.end(), fmt == TextureFormat::Alpha8 ? rgba[3] : rgba[0]);
    }
    MarkDirty(0, 0, w, h);
}

void Texture2D::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == w && height == h) return;
    std::size_t bpp = static_cast<std::size_t>(bytesPerPixel());
    // Starts zeroed, so the area gained by growing is transparent or 0. Rows are copied singly
    // because the distance between them changes with the width.
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width) * height * bpp, 0);
    int keepW = std::min(w, width), keepH = std::min(h, height);
    for (int y = 0; y < keepH; ++y)
        std::memcpy(grown.data() + static_cast<std::size_t>(y) * width * bpp,
                    pixels.data() + static_cast<std::size_t>(y) * w * bpp,
                    static_cast<std::size_t>(keepW) * bpp);
    pixels = std::move(grown);
    w = width;
    h = height;
    MarkDirty(0, 0, w, h);
}

bool Texture2D::ReadPixels(RenderTexture& source) {
    if (!gl::Available()) return false;
    // The target is read back as 4 bytes a pixel, which would not match a single-channel buffer.
    if (fmt != TextureFormat::RGBA32) {
        Log::Error("Texture2D.ReadPixels: only RGBA textures can read a render target");
        return false;
    }
    // Read into a separate buffer, so a failed read leaves the pixels and the size as they were.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(source.width()) * source.height() * 4);
    if (!source.ReadPixels(data.data())) return false;
    if (source.width() != w || source.height() != h) {
        w = source.width();
        h = source.height();
    }
    pixels = std::move(data);
    MarkDirty(0, 0, w, h);
    return true;
}

void Texture2D::Apply() {
    if (dirtyX1 > dirtyX0 && dirtyY1 > dirtyY0) {
        // Earlier calls made without GL may still have an area waiting, so the new one is joined
        // to it rather than replacing it.
        if (pendX1 <= pendX0 || pendY1 <= pendY0) {
            pendX0 = dirtyX0, pendY0 = dirtyY0, pendX1 = dirtyX1, pendY1 = dirtyY1;
        } else {
            pendX0 = std::min(pendX0, dirtyX0), pendY0 = std::min(pendY0, dirtyY0);
            pendX1 = std::max(pendX1, dirtyX1), pendY1 = std::max(pendY1, dirtyY1);
        }
    }
    dirtyX0 = dirtyY0 = dirtyX1 = dirtyY1 = 0;
    // Set before Upload, which would otherwise send blank pixels.
    applied = true;
    if (gl::Available()) Upload();
}

// Only notes the change; the next Upload passes it to GL, with no need for Apply.
void Texture2D::SetFilterMode(FilterMode mode) {
    filter = mode;
    samplerDirty = true;
}

void Texture2D::SetWrapMode(TextureWrapMode mode) {
    wrap = mode;
    samplerDirty = true;
}

void Texture2D::Upload() {
    // A name from an earlier context generation means nothing in the current one, and a texture of
    // another size needs new storage; both take the full path below.
    bool fresh = glName == 0 || !gl::Alive(glGeneration) || glWidth != w || glHeight != h;
    bool pending = pendX1 > pendX0 && pendY1 > pendY0;
    if (!fresh && !pending && !samplerDirty) return;
    GLenum internal = fmt == TextureFormat::RGBA32 ? GL_RGBA8 : GL_R8;
    GLenum format = fmt == TextureFormat::RGBA32 ? GL_RGBA : GL_RED;
    // Single-channel rows are packed without padding, while GL by default expects each row to
    // start on a 4-byte boundary; a glyph row 5 bytes wide would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh) {
        // Deleted only while its context lives, since the same number could belong to another
        // texture in a newer one.
        if (glName != 0 && gl::Alive(glGeneration)) glDeleteTextures(1, &glName);
        glGenTextures(1, &glName);
        glGeneration = GraphicsContext::generation();
        glBindTexture(GL_TEXTURE_2D, glName);
        // Before the first Apply the texture shows as transparent: nothing was committed yet.
        std::vector<std::uint8_t> blank;
        const std::uint8_t* data = pixels.data();
        if (!applied) {
            blank.assign(pixels.size(), 0);
            data = blank.data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, GL_UNSIGNED_BYTE, data);
        // GL holds the value in the red channel; the swizzle makes shaders read it as (1, 1, 1,
        // a). It belongs to the texture object, so it is set again for each new one.
        if (fmt == TextureFormat::Alpha8) {
            GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        }
        glWidth = w;
        glHeight = h;
        // A new texture object has GL's default filter and wrap, so the chosen ones must be sent
        // again.
        samplerDirty = true;
    } else if (pending) {
        glBindTexture(GL_TEXTURE_2D, glName);
        // These let GL pick the rectangle straight out of the full picture: rows are `w` pixels
        // apart and reading begins at the rectangle's corner, so no packed copy is needed.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, pendX0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, pendY0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, pendX0, pendY0, pendX1 - pendX0, pendY1 - pendY0, format,
                        GL_UNSIGNED_BYTE, pixels.data());
        // Unpack settings are context state, not texture state; left in place they would distort
        // the next upload of any other texture.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    } else {
        glBindTexture(GL_TEXTURE_2D, glName);
    }
    // Both paths write level 0 only, so the smaller levels have to be rebuilt from it.
    if (mips && (fresh || pending)) glGenerateMipmap(GL_TEXTURE_2D);
    if (samplerDirty) {
        GLint mag = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // A mipmapped filter on a texture without the smaller levels would leave it incomplete, so
        // Trilinear falls back to plain linear when there is no mip chain.
        GLint min = filter == FilterMode::Point       ? GL_NEAREST
                    : !mips                           ? GL_LINEAR
                    : filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                      : GL_LINEAR_MIPMAP_NEAREST;
        GLint wr = wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wr);
        samplerDirty = false;
    }
    if (applied) pendX0 = pendY0 = pendX1 = pendY1 = 0;
}

// May leave this texture bound to the active unit, as Upload binds it when there is work to do.
unsigned Texture2D::GetNativeTexture() {
    if (!gl::Available()) return 0;
    Upload();
    return glName;
}

bool Texture2D::Bind(int unit) {
    if (!gl::Available()) return false;
    // Chosen before Upload, which binds to whichever unit is active and would otherwise replace
    // another unit's texture.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    Upload();
    // Needed even after Upload, which returns without binding when nothing has changed.
    glBindTexture(GL_TEXTURE_2D, glName);
    return true;
}

void Texture2D::RequestDestroy(bool) {
    MarkDestroyRequested();
    ReleaseGpu();
}

// Frees only the GL side. With the name back at 0, a later Bind builds the texture again from the
// CPU pixels.
void Texture2D::ReleaseGpu() {
    if (glName != 0 && gl::Alive(glGeneration)) glDeleteTextures(1, &glName);
    glName = 0;
    glGeneration = 0;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> rgba;
    if (fmt == TextureFormat::RGBA32) {
        rgba = pixels;
    } else {
        // Single-channel pictures are widened to RGBA as they are sampled: an Alpha8 value of 128
        // is written as (255, 255, 255, 128).
        rgba.resize(pixels.size() * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            vec4 c = GetPixel(static_cast<int>(i % w), static_cast<int>(i / w));
            rgba[i * 4] = ToByte(c.r), rgba[i * 4 + 1] = ToByte(c.g);
            rgba[i * 4 + 2] = ToByte(c.b), rgba[i * 4 + 3] = ToByte(c.a);
        }
    }
    // Works on the copy, so the texture keeps its own bottom-first rows.
    FlipRows(rgba, w, h, 4);
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            auto* bytes = static_cast<std::uint8_t*>(data);
            v->insert(v->end(), bytes, bytes + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

bool Texture2D::SavePNG(const std::string& path) const {
    auto bytes = EncodeToPNG();
    // Checked before the file is opened, so a failed encoding does not empty an existing file.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace eng
