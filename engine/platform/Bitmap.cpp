/*
 * Turns the bytes of a picture file into bottom-up RGBA pixels through stb_image. The header is
 * read first, so size limits apply before the full decode allocates anything.
 */
#include "engine/platform/Bitmap.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

namespace eng {

Bitmap Bitmap::Decode(std::string_view bytes, std::string& error) {
    Bitmap out;
    // stb_image takes the length as an int, so a longer input is refused before the cast below
    // could overflow.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "not a picture: empty";
        return out;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return out;
    }
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) {
        error = "picture too large: " + std::to_string(w) + " x " + std::to_string(h);
        return out;
    }
    // The final 4 forces RGBA output; `channels` still reports the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (decoded == nullptr) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return out;
    }
    out.width = w;
    out.height = h;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    out.pixels.resize(row * static_cast<std::size_t>(h));
    // With h = 3, decoded row 0 lands in row 2 and row 2 in row 0.
    for (int y = 0; y < h; ++y)  // files store the top row first
        std::memcpy(out.pixels.data() + row * static_cast<std::size_t>(h - 1 - y),
                    decoded + row * static_cast<std::size_t>(y), row);
    stbi_image_free(decoded);
    return out;
}

}  // namespace eng
