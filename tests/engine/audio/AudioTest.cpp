// Audio rendered through OpenAL Soft's loopback device: gains, pans and pitches are read back from
// the mixed samples.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// One rate serves the synthesised tones, the clips, the WAV headers and the Ogg encoder, and the
// frame counts given to RenderLoopback are fractions of it, so RATE / 2 frames are half a second.
constexpr int RATE = 44100;

// Interleaved samples with the same value in every channel of a frame. The tests use 441 Hz
// because its period is then exactly 100 frames at 44100 Hz.
std::vector<float> SineSamples(float hz, float seconds, float amplitude, int channels = 1) {
    const int frames = static_cast<int>(seconds * RATE);
    std::vector<float> out;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(amplitude *
                          std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / RATE));
    return out;
}

struct Levels {
    float left = 0, right = 0;
};

// RMS of each channel, after the first few milliseconds in which OpenAL fades a new sound in.
Levels Rms(const std::vector<float>& stereo, int skipFrames = 2048) {
    // The squares are summed in double, so that tens of thousands of small terms do not lose
    // precision.
    double l = 0, r = 0;
    std::size_t n = 0;
    // The buffer is interleaved, left then right, so a frame is two floats and the skip is
    // doubled; n counts frames.
    for (std::size_t i = static_cast<std::size_t>(skipFrames) * 2; i + 1 < stereo.size(); i += 2, ++n) {
        l += stereo[i] * stereo[i];
        r += stereo[i + 1] * stereo[i + 1];
    }
    // A buffer no longer than the skipped part gives zero levels instead of a division by zero.
    if (n == 0) return {};
    return {static_cast<float>(std::sqrt(l / n)), static_cast<float>(std::sqrt(r / n))};
}

// Frequency of the left channel from its rising zero crossings.
float Frequency(const std::vector<float>& stereo, int skipFrames = 2048) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    // Starts one frame after the skipped ones, as each step compares a left sample with the one a
    // frame earlier.
    for (std::size_t i = static_cast<std::size_t>(skipFrames) * 2 + 2; i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0 && stereo[i] >= 0) {
            if (crossings == 0) first = i / 2;
            last = i / 2;
            ++crossings;
        }
    // One crossing bounds no full period, and first would equal last in the division below.
    if (crossings < 2) return 0;
    // N crossings enclose N - 1 periods: at 441 Hz, 11 crossings span 1000 frames, and 10 * 44100
    // / 1000 = 441.
    return static_cast<float>(crossings - 1) * RATE / static_cast<float>(last - first);
}

class AudioTest : public ::testing::Test {
protected:
    // The listener's volume is static and outlives the fixture; the gain test ends with it at 0,
    // which would silence the tests after it.
    void TearDown() override { AudioListener::SetVolume(1); }

    // The clip may be null, which is how the test of a source without a clip gets one.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // The source is still playing on return while its clip lasts, so callers stop it before
    // measuring another; otherwise both would be in the next mix. The default half second stays
    // within the one-second tone at normal pitch.
    Levels PlayAndMeasure(AudioSource* s, int frames = RATE / 2) {
        s->Play();
        return Rms(audio.RenderLoopback(frames));
    }

    // Declaration order matters: the runtime is built before the audio system and destroyed after
    // it.
    Runtime runtime{RuntimeConfig{.virtualClock = true}};
    AudioSystem audio{AudioOutput::ManualLoopback};
    std::shared_ptr<AudioClip> tone = AudioClip::Create("tone", SineSamples(441, 1.0f, 0.5f), 1, RATE);
};

TEST_F(AudioTest, LoopbackIsAvailableWithoutASoundCard) {
    EXPECT_TRUE(audio.available());
    EXPECT_EQ(audio.output(), AudioOutput::ManualLoopback);
}

TEST_F(AudioTest, VolumeGroupsAndListenerMultiplyIntoTheGain) {
    AudioMixer mixer("Mixer");
    auto music = mixer.CreateGroup("Music");
    auto ui = mixer.CreateGroup("UI");
    mixer.ExposeParameter("mainVolume", mixer.master(), MixerParameter::VolumeDb);
    // Gains are measured as ratios to this source at its default settings, so the tests need not
    // know the absolute level that OpenAL's mixing gives.
    auto* reference = MakeSource(tone);
    const Levels full = PlayAndMeasure(reference);
    reference->Stop();
    // The cases divide by these levels, so a silent reference has to end the test here.
    ASSERT_GT(full.left, 0.05f);
    EXPECT_NEAR(full.left, full.right, full.left * 0.02f);

    struct Case {
        const char* name;
        float volume;
        std::shared_ptr<AudioMixerGroup> group;
        float groupDb, mainDb, listener, expected;
    };
    // A level in dB is a gain of 10^(dB / 20), so -6.0206 dB halves the sound. The third case
    // multiplies source, group and master: 0.5 * 0.5 * 0.5 = 0.125. At -80 dB the plain formula
    // gives 0.0001, which the tolerance of 0.02 counts as silence.
    const std::vector<Case> cases = {
        {"half volume", 0.5f, nullptr, 0, 0, 1, 0.5f},
        {"group at -6 dB", 1, ui, -6.0206f, 0, 1, 0.5f},
        {"group and exposed master volume", 0.5f, music, -6.0206f, -6.0206f, 1, 0.125f},
        {"master muted at -80 dB", 1, ui, 0, -80, 1, 0},
        {"listener at a quarter", 1, nullptr, 0, 0, 0.25f, 0.25f},
        {"listener off", 1, ui, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.group) c.group->volumeDb = c.groupDb;
        // Set for every case, also those without a group, so no case inherits the master level of
        // the one before.
        ASSERT_TRUE(mixer.SetFloat("mainVolume", c.mainDb));
        AudioListener::SetVolume(c.listener);
        auto* s = MakeSource(tone);
        s->volume = c.volume;
        s->outputAudioMixerGroup = c.group;
        const Levels got = PlayAndMeasure(s);
        s->Stop();
        EXPECT_NEAR(got.left / full.left, c.expected, 0.02f);
        EXPECT_NEAR(got.right / full.right, c.expected, 0.02f);
        if (c.group) c.group->volumeDb = 0;
    }
    // Starts at 1 so that reading 0, the value the last case set, shows that GetFloat wrote it.
    float value = 1;
    EXPECT_TRUE(mixer.GetFloat("mainVolume", value));
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(mixer.SetFloat("noSuchParameter", 1));
    EXPECT_EQ(mixer.FindMatchingGroups("UI").front(), ui);
    EXPECT_EQ(ui->path(), "Master/UI");
}

TEST_F(AudioTest, PanMovesTheSoundBetweenTheChannels) {
    // Both channels carry the same tone, so the mono and the stereo clip can be held to the same
    // expectations.
    auto stereoTone = AudioClip::Create("stereo", SineSamples(441, 1.0f, 0.5f, 2), 2, RATE);
    for (const auto& clip : {tone, stereoTone}) {
        SCOPED_TRACE(clip->name());
        std::vector<Levels> levels;
        for (float pan : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
            auto* s = MakeSource(clip);
            s->panStereo = pan;
            levels.push_back(PlayAndMeasure(s));
            s->Stop();
        }
        // The levels follow the list of pans: index 0 is hard left, 2 the centre and 4 hard right.
        EXPECT_NEAR(levels[2].left, levels[2].right, levels[2].left * 0.02f);
        EXPECT_LT(levels[0].right, levels[0].left * 0.1f);  // hard left
        EXPECT_LT(levels[4].left, levels[4].right * 0.1f);  // hard right
        // Each step to the right must strictly raise the right channel and lower the left, so a
        // pan that only knew its end positions would fail.
        for (std::size_t i = 1; i < levels.size(); ++i) {
            EXPECT_GT(levels[i].right, levels[i - 1].right);
            EXPECT_LT(levels[i].left, levels[i - 1].left);
        }
    }
}

TEST_F(AudioTest, PitchOfSourceAndGroupScaleTheFrequency) {
    AudioMixer mixer("Mixer");
    mixer.ExposeParameter("masterPitch", mixer.master(), MixerParameter::Pitch);
    struct Case {
        float sourcePitch, masterPitch, expectedHz;
    };
    // The two pitches multiply: 1.5 on the source and 2 on the master give 441 * 3 = 1323 Hz.
    for (const Case& c : std::vector<Case>{{1, 1, 441}, {2, 1, 882}, {1, 0.5f, 220.5f}, {1.5f, 2, 1323}}) {
        // Packs both pitches into one number for the trace: 1.5 and 2 show as 17.
        SCOPED_TRACE(c.sourcePitch * 10 + c.masterPitch);
        mixer.SetFloat("masterPitch", c.masterPitch);
        auto* s = MakeSource(tone);
        s->pitch = c.sourcePitch;
        s->outputAudioMixerGroup = mixer.master();
        s->Play();
        // A quarter second is short enough for the fastest case: at three times the speed it uses
        // up 0.75 s of the one-second tone.
        EXPECT_NEAR(Frequency(audio.RenderLoopback(RATE / 4)), c.expectedHz, c.expectedHz * 0.01f);
        s->Stop();
    }
}

TEST_F(AudioTest, SourcesStopAtTheEndUnlessLoopedAndWhenDisabled) {
    auto blip = AudioClip::Create("blip", SineSamples(441, 0.1f, 0.5f), 1, RATE);
    auto* once = MakeSource(blip);
    auto* looped = MakeSource(blip);
    looped->loop = true;
    once->Play();
    looped->Play();
    // The blip lasts 0.1 s: after 0.05 s both sources are halfway, and the next 0.1 s carries them
    // past its end, where only the looped one goes on.
    audio.RenderLoopback(RATE / 20);
    EXPECT_TRUE(once->isPlaying());
    audio.RenderLoopback(RATE / 10);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());

    looped->gameObject()->SetActive(false);
    EXPECT_FALSE(looped->isPlaying());
    // Captured and dropped, to keep the expected warning out of the test's output.
    testing::internal::CaptureStderr();
    looped->Play();  // refused with a warning while inactive
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(looped->isPlaying());
    // Nothing is skipped here, so even a sound at the very start of the buffer would count.
    EXPECT_LT(Rms(audio.RenderLoopback(RATE / 10), 0).left, 1e-4f);

    auto* silent = MakeSource(nullptr);
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
}

// A null output advances with the frames, so that sounds end on time without a device.
TEST(AudioNullOutput, PlaybackFollowsTheFrames) {
    Runtime runtime{RuntimeConfig{.virtualClock = true, .frameTime = 0.02}};
    AudioSystem audio{AudioOutput::Null};
    // Registered with the runtime because here Iterate moves playback on; the loopback tests do
    // that by calling RenderLoopback.
    runtime.AddSubsystem(&audio);
    ASSERT_TRUE(audio.available());
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("blip", SineSamples(441, 0.1f, 0.5f), 1, RATE);
    s->Play();
    // Three frames of 0.02 s reach about 0.06 s of the 0.1 s blip; the five after them bring it to
    // about 0.16 s, past the end.
    for (int i = 0; i < 3; ++i) runtime.Iterate();
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < 5; ++i) runtime.Iterate();
    EXPECT_FALSE(s->isPlaying());
}

// ---- clip files ----

std::string Wav(int format, int channels, int bits, const std::string& samples,
                std::uint32_t claimedData = 0) {
    // RIFF stores its numbers with the lowest byte first, whatever the byte order of the host.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The 16-byte format chunk: format, channels, frame rate, bytes per second, bytes per frame,
    // bits per sample. For 16-bit stereo the derived fields are 176400 and 4.
    std::string fmt = u16(static_cast<std::uint16_t>(format)) + u16(static_cast<std::uint16_t>(channels)) +
                      u32(RATE) + u32(static_cast<std::uint32_t>(RATE * channels * bits / 8)) +
                      u16(static_cast<std::uint16_t>(channels * bits / 8)) +
                      u16(static_cast<std::uint16_t>(bits));
    // The LIST chunk makes the loader skip a chunk it has no use for, and its odd size of 3 needs
    // the pad byte that RIFF leaves out of the count. A nonzero claimedData replaces the true size
    // of the data chunk, so that a header can promise more than follows.
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "LIST" + u32(3) + "abc" + '\0' +
                       "data" + u32(claimedData ? claimedData : static_cast<std::uint32_t>(samples.size())) +
                       samples;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// Encodes one second of the 441 Hz tone, the same in every channel, into a complete Ogg Vorbis
// file held in memory.
std::string OggTone(int channels) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, RATE, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string out;
    ogg_page page;
    ogg_packet header, commentPacket, code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &code);
    // A Vorbis stream must open with these three headers in this order, before any audio packet.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &code);
    // Moves finished pages to the output. Unforced, libogg gives out a page only once enough data
    // has gathered; forced, it also gives out a partly filled one.
    auto flushPages = [&](bool force) {
        while (force ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.append(reinterpret_cast<char*>(page.header), static_cast<std::size_t>(page.header_len));
            out.append(reinterpret_cast<char*>(page.body), static_cast<std::size_t>(page.body_len));
        }
    };
    // Forced, because Vorbis audio has to begin on a fresh page after the headers.
    flushPages(true);
    const auto samples = SineSamples(441, 1.0f, 0.5f);
    // The encoder's own buffer, with one array per channel rather than interleaved samples.
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[i];
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    // Writing zero samples marks the end of the stream, which lets the encoder release its last
    // blocks.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    // Each block is analysed and handed to the bitrate manager, which may have no packet ready or
    // several, hence the inner loop.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            flushPages(false);
        }
    }
    flushPages(true);
    ogg_stream_clear(&stream);
    // Cleared in reverse order of setup: the block refers to the dsp state, and that to the info,
    // which therefore goes last.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Adds a directory for clip files and a record of logged errors to the audio fixture.
class AudioClipFiles : public AudioTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("clip-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The listener captures this fixture, so TearDown must remove it before the fixture is
        // gone. Only errors are kept; lower levels do not count in the tests.
        token = Log::AddListener([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) errors.push_back(message);
        });
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        Log::RemoveListener(token);
        fs::remove_all(dir);
        // The base version is hidden by this override and has to be called for the listener volume
        // to be restored.
        AudioTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is used. Writing a name again replaces the file.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    fs::path dir;
    std::uint64_t token = 0;
    std::vector<std::string> errors;
};

TEST_F(AudioClipFiles, WavFormatsDecodeToTheSameSamples) {
    // Little-endian 0x4000 is 16384, half of 32768, and 0xC000 is -16384.
    const std::string pcm16 = {'\x00', '\x40', '\x00', '\xC0'};  // +0.5, -0.5 as one stereo frame
    // 8-bit WAV samples are unsigned around 128: 0xC0 is 192, and (192 - 128) / 128 = 0.5; 0x40 is
    // 64 and gives -0.5.
    const std::string pcm8 = {'\xC0', '\x40'};                   // +0.5, -0.5 as two mono frames
    float half = 0.5f, minusHalf = -0.5f;
    std::string f32(8, '\0');
    std::memcpy(f32.data(), &half, 4);
    std::memcpy(f32.data() + 4, &minusHalf, 4);
    struct Case {
        const char* name;
        std::string bytes;
        int channels, frames;
    };
    for (const auto& c : std::vector<Case>{{"pcm16 stereo", Wav(1, 2, 16, pcm16), 2, 1},
                                           {"pcm8 mono", Wav(1, 1, 8, pcm8), 1, 2},
                                           {"float mono", Wav(3, 1, 32, f32), 1, 2}}) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::Load(Write("clip.wav", c.bytes));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "clip");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), RATE);
        // samples() counts frames, while data() holds every channel's values: one stereo frame and
        // two mono frames both make two values.
        EXPECT_EQ(clip->samples(), c.frames);
        ASSERT_EQ(clip->data().size(), 2u);
        // Decoded data is 16-bit whatever the file held; the margin of 2 leaves room for rounding
        // in the conversion.
        EXPECT_NEAR(clip->data()[0], 16384, 2);
        EXPECT_NEAR(clip->data()[1], -16384, 2);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioClipFiles, OggVorbisDecodesAndPlaysAtItsPitch) {
    auto clip = AudioClip::Load(Write("engine.ogg", OggTone(1)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), RATE);
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    auto* s = MakeSource(clip);
    s->Play();
    EXPECT_NEAR(Frequency(audio.RenderLoopback(RATE / 2)), 441.0f, 4.0f);
}

TEST_F(AudioClipFiles, MissingOrDamagedFilesAreLoggedAndGiveNoClip) {
    const std::string someSamples(400, '\x10');
    std::string ogg = OggTone(1);
    struct Case {
        const char* name;
        std::string path;
    };
    // The files are written while this list is built. The 30 bytes of "header only" end inside the
    // format chunk, whose 16 bytes start at offset 20; "data past the end" claims 2^30 bytes but
    // has 400.
    const std::vector<Case> cases = {
        {"missing", (dir / "nothing-here.wav").string()},
        {"empty", Write("empty.wav", "")},
        {"text", Write("text.wav", "these are not the samples you are looking for")},
        {"header only", Write("header.wav", Wav(1, 1, 16, someSamples).substr(0, 30))},
        {"data past the end", Write("long.wav", Wav(1, 1, 16, someSamples, 1u << 30))},
        {"six channels", Write("six.wav", Wav(1, 6, 16, someSamples))},
        {"unknown format", Write("adpcm.wav", Wav(2, 1, 4, someSamples))},
        {"truncated ogg", Write("short.ogg", ogg.substr(0, ogg.size() / 10))},
        {"ogg garbage", Write("junk.ogg", "OggS" + someSamples)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the single error expected below comes from this file
        // alone.
        errors.clear();
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
    }
}

}  // namespace
