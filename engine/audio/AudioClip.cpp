/*
 * Turns WAV or Ogg Vorbis bytes, or generated floats, into clips of interleaved 16-bit samples.
 * Load reads a whole file and passes it to FromBytes, which picks a decoder by the leading bytes;
 * Create converts floats directly. The decoders log nothing themselves: they fill an error text,
 * and FromBytes logs it with the clip's name and returns null. A clip that was uploaded gives its
 * buffer back through the audio system when it is destroyed.
 */
#include "engine/audio/AudioClip.h"

#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Lowest byte first: 44 AC 00 00 (hex) gives 44100. The top byte is widened to unsigned before the
// shift, since a value of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Clamping first keeps the result within 16 bits. Full scale is symmetric: 1 gives 32767, -1 gives
// -32767, and 0.5 gives 16384 after rounding.
std::int16_t ToPcm16(float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

struct Decoded {
    std::vector<std::int16_t> pcm;
    int channels = 0;
    int frequency = 0;
};

// RIFF/WAVE: walks the chunks, trusting no size that reaches past the end of the file.
std::optional<Decoded> DecodeWav(std::string_view bytes, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // Twelve bytes hold both tags and the size between them, so the length test must come before
    // the compares.
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return std::nullopt;
    }
    int format = 0, channels = 0, frequency = 0, bits = 0;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint32_t chunkSize = Le32(p + at + 4);
        const unsigned char* body = p + at + 8;
        const std::size_t available = size - (at + 8);
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            // The fields read below take 16 bytes. A shorter or cut-off chunk ends the walk, which
            // then fails as a missing format or data chunk.
            if (chunkSize < 16 || chunkSize > available) break;
            format = Le16(body);
            channels = Le16(body + 2);
            frequency = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
            if (format == 0xFFFE && chunkSize >= 40) format = Le16(body + 24);  // extensible: the sub-format
            haveFormat = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            data = body;
            dataSize = std::min<std::size_t>(chunkSize, available);
            if (chunkSize > available) {
                error = "data chunk runs past the end of the file";
                return std::nullopt;
            }
            // The walk stops at the first data chunk, so a format chunk has to come before it.
            break;
        }
        // Chunks are padded to an even length: a 5-byte chunk advances by 8 + 5 + 1 = 14. A size
        // past the end of the file moves at beyond it and ends the loop.
        at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (data == nullptr) {
        error = "no data chunk";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2 || frequency < 1000 || frequency > 192000) {
        error = "unsupported channel count or rate";
        return std::nullopt;
    }
    const bool isFloat = format == 3 && bits == 32;
    // Also keeps step at 1 or more for the division below.
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
        error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits);
        return std::nullopt;
    }
    const std::size_t step = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
    const std::size_t count =
        dataSize / step / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
    Decoded out;
    out.channels = channels;
    out.frequency = frequency;
    out.pcm.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* s = data + i * step;
        switch (bits) {
            case 8:
                // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768 and 255
                // becomes 32512.
                out.pcm[i] = static_cast<std::int16_t>((static_cast<int>(s[0]) - 128) << 8);
                break;
            case 16:
                out.pcm[i] = static_cast<std::int16_t>(Le16(s));
                break;
            case 24:
                // Skips the lowest byte and keeps the upper 16 bits; the 32-bit integer case does
                // the same with two bytes.
                out.pcm[i] = static_cast<std::int16_t>(Le16(s + 1));
                break;
            default:
                if (isFloat) {
                    float f;
                    std::uint32_t raw = Le32(s);
                    std::memcpy(&f, &raw, sizeof f);
                    // NaN would pass through the clamp and has no defined rounding, so samples
                    // that are not finite become silence.
                    out.pcm[i] = ToPcm16(std::isfinite(f) ? f : 0.0f);
                } else {
                    out.pcm[i] = static_cast<std::int16_t>(Le16(s + 2));
                }
        }
    }
    if (out.pcm.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return out;
}

std::optional<Decoded> DecodeOgg(std::string_view bytes, std::string& error) {
    int channels = 0, frequency = 0;
    short* output = nullptr;
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &frequency, &output);
    if (frames <= 0 || output == nullptr) {
        // The decoder allocates output with malloc, so each way out has to free it; freeing null
        // does nothing.
        std::free(output);
        error = "damaged Ogg Vorbis stream";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        std::free(output);
        error = "unsupported channel count " + std::to_string(channels);
        return std::nullopt;
    }
    Decoded out;
    out.channels = channels;
    out.frequency = frequency;
    // The decoder counts frames per channel, so 1000 stereo frames are 2000 values.
    out.pcm.assign(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(output);
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : clipName(std::move(name)), pcm(std::move(samples)), channelCount(channels), sampleRate(frequency) {}

// Zero means the clip was never uploaded. The audio system may already be gone while clips are
// still held, hence the null check.
AudioClip::~AudioClip() {
    if (buffer != 0)
        if (auto* audio = AudioSystem::TryCurrent()) audio->ReleaseBuffer(*this);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples,
                                             int channels, int frequency) {
    // Samples must form whole frames: 5 values for 2 channels are refused.
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.empty() ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("Audio clip " + name + ": bad generated samples");
        return nullptr;
    }
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), channels, frequency);
}

// Whatever does not start with the Ogg tag goes to the WAV decoder, so an unknown format is logged
// as not being a WAV file.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string_view bytes) {
    std::string error;
    std::optional<Decoded> decoded;
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS")
        decoded = DecodeOgg(bytes, error);
    else
        decoded = DecodeWav(bytes, error);
    if (!decoded) {
        Log::Error("Audio clip " + name + " is damaged: " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(decoded->pcm), decoded->channels,
                                       decoded->frequency);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip " + path + " cannot be read");
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto clip = FromBytes(path, bytes.str());
    // The full path served as the name so that decoding errors point to the file; a good clip
    // keeps the bare stem, so Sounds/click.wav becomes click.
    if (clip) clip->clipName = std::filesystem::path(path).stem().string();
    return clip;
}

}  // namespace eng
