#pragma once
// Decoded picture pixels (RGBA, 8 bits per channel, bottom row first as textures count them), as the
// web client hands a downloaded picture to the renderer: Texture2D::SetPixels takes them as they are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    bool empty() const { return width == 0 || height == 0; }
    // PNG, JPEG, BMP, GIF (first frame) or TGA. On failure: an empty bitmap and the reason in `error`.
    static Bitmap Decode(std::string_view bytes, std::string& error);

    // A picture larger than this on either side is refused before decoding, so that a small hostile
    // file cannot claim gigabytes of memory.
    static constexpr int MAX_SIDE = 8192;
};

}  // namespace eng
