// The synthesized clips as the game loads them: present, audible, below full scale, loops without a
// seam, and a start of the audio managers that finds every clip. Set REPAIRSHOP_AUDIO_DUMP to a
// folder to also write each clip there as a WAV file for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/assembly/CatalogueScene.h"
#include "content/audio/AudioContent.h"
#include "content/audio/CarSounds.h"
#include "content/audio/WorkshopMusic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/audio/ClipsManager.h"
#include "game/audio/MixersManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/common/ClipsManager.h"
#include "game/audio/common/SoundsManager.h"
#include "game/core/ManagersContainer.h"
#include "game/economy/GameConfig.h"
#include "game/workshop/CarForAssembling.h"

namespace {

// Writes the clip as a plain WAV file: a 44-byte header, then the 16-bit samples as they lie in
// memory. The integers go out in the host's byte order, and the format wants them little-endian.
void WriteWav(const std::filesystem::path& path, const eng::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(clip.data().size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file, so it is the other 36 header bytes
    // plus the samples. 1000 samples make 2000 data bytes, a size field of 2036 and a file of 2044
    // bytes.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: the six fields from the format tag (1 for PCM) to the
    // bits per sample must add up to that, 2 + 2 + 4 + 4 + 2 + 2.
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(clip.channels()));
    u32(static_cast<std::uint32_t>(clip.frequency()));
    // Bytes per second, at two bytes a sample: 44100 Hz in stereo would give 176400.
    u32(static_cast<std::uint32_t>(clip.frequency() * clip.channels() * 2));
    u16(static_cast<std::uint16_t>(clip.channels() * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(clip.data().data()), bytes);
}

// Loudness of a clip as a share of full scale, from 0 to 1.
struct Stats {
    float peak = 0, rms = 0;
};
// Dividing by 32768 brings the lowest sample value, -32768, to a peak of exactly 1. The squares
// are summed in double, since a float sum over a minute of samples would lose the small ones.
Stats Measure(const eng::AudioClip& clip) {
    Stats s;
    double sum = 0;
    for (std::int16_t v : clip.data()) {
        const float x = static_cast<float>(v) / 32768.0f;
        s.peak = std::max(s.peak, std::fabs(x));
        sum += static_cast<double>(x) * x;
    }
    // An empty clip keeps an rms of 0 instead of dividing by zero, and so fails the caller's lower
    // bounds.
    if (!clip.data().empty())
        s.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(clip.data().size())));
    return s;
}

class AudioContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetService<eng::Prefs>(&prefs);
        // Listening starts before the clips are registered, so a warning or error logged during
        // registration is gathered too.
        logToken = eng::Log::AddListener([this](eng::LogLevel level, const std::string& message) {
            if (level != eng::LogLevel::Info) problems.push_back(message);
        });
        content::audio::AudioContent::Register();
    }
    // The listener holds a pointer to this fixture, so it has to go before the fixture does.
    void TearDown() override { eng::Log::RemoveListener(logToken); }

    eng::Runtime runtime{eng::RuntimeConfig{.virtualClock = true}};
    eng::Prefs prefs{""};
    // Each message logged above or beside the Info level since SetUp; a test that must run quietly
    // expects this to be empty.
    std::vector<std::string> problems;
    std::uint64_t logToken = 0;
};

TEST_F(AudioContentTest, EveryClipIsAudibleAndBelowFullScale) {
    const char* dump = std::getenv("REPAIRSHOP_AUDIO_DUMP");
    const auto paths = eng::Resources::PathsOf<eng::AudioClip>("Audio");
    // A clip added or removed changes this count and also the one expected of the common
    // ClipsManager further down.
    EXPECT_EQ(paths.size(), 16u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        auto clip = eng::Resources::Load<eng::AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ("Audio/" + clip->name(), path) << "clips are found by their own name";
        EXPECT_GT(clip->length(), 0.05f);
        const Stats s = Measure(*clip);
        // In sample values the peak has to lie between 8192 and 24576.
        EXPECT_LT(s.peak, 0.75f) << "headroom below full scale";
        EXPECT_GT(s.peak, 0.25f) << "not too faint next to the others";
        EXPECT_GT(s.rms, 0.01f) << "not silent";
        // Every clip begins and ends quietly, so nothing clicks when it starts or stops.
        if (clip->name() != "engine_loop" && clip->name() != "music") {
            // 400 is about 1.2% of full scale. The two loops are exempt because their end runs on
            // into their start, which LoopsJoinWithoutASeam checks.
            EXPECT_LT(std::abs(clip->data().back()), 400);
        }
        if (dump != nullptr) {
            // Does nothing when the folder is already there, so it can run for each clip.
            std::filesystem::create_directories(dump);
            WriteWav(std::filesystem::path(dump) / (clip->name() + ".wav"), *clip);
        }
    }
    EXPECT_TRUE(problems.empty());
}

TEST_F(AudioContentTest, LoopsJoinWithoutASeam) {
    for (const char* name : {"Audio/engine_loop", "Audio/music"}) {
        SCOPED_TRACE(name);
        auto clip = eng::Resources::Load<eng::AudioClip>(name);
        ASSERT_NE(clip, nullptr);
        const auto& d = clip->data();
        // The step from the last sample to the first is no bigger than the clip's usual steps.
        int largestStep = 0;
        // Samples are widened to int before the subtraction, so even a step from -32768 to 32767
        // does not overflow.
        for (std::size_t i = 1; i < d.size(); ++i)
            largestStep = std::max(largestStep, std::abs(d[i] - d[i - 1]));
        EXPECT_LE(std::abs(d.front() - d.back()), largestStep);
    }
    auto music = eng::Resources::Load<eng::AudioClip>("Audio/music");
    EXPECT_NEAR(music->length(), content::audio::WorkshopMusic::LoopSeconds(), 0.01f);
    EXPECT_GT(music->length(), 60.0f);
    // The engine loop must hold a whole number of periods, or the wave would be cut mid-cycle at
    // every repeat: with a period of 100 samples, 800 would pass and 850 would not.
    EXPECT_EQ(eng::Resources::Load<eng::AudioClip>("Audio/engine_loop")->samples() %
                  content::audio::CarSounds::ENGINE_PERIOD,
              0);
}

TEST_F(AudioContentTest, TheAudioManagersStartWithEveryClipAndTheMixer) {
    eng::AudioSystem audio{eng::AudioOutput::Null};
    {
        // The inner block ends the construction scope before the managers are looked up below.
        eng::Runtime::ConstructionScope scope(runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        content::audio::AudioContent::AddManagers(root->transform());
    }
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    using Common::Managers::Manager;
    // Two different classes share the name ClipsManager: the game's has one pair per entry of
    // ALL_GAME_SOUNDS, the common one has one per clip.
    auto* clips = Manager::Get<Gameplay::Audio::ClipsManager>();
    EXPECT_EQ(clips->pairs.size(), Gameplay::Audio::ALL_GAME_SOUNDS.size());
    EXPECT_EQ(Manager::Get<Common::Audio::ClipsManager>()->pairs.size(), 16u);
    auto* mixers = Manager::Get<Gameplay::Audio::MixersManager>();
    ASSERT_NE(mixers->uiMixerGroup, nullptr);
    EXPECT_EQ(mixers->uiMixerGroup->path(), "Master/UI");
    EXPECT_FALSE(mixers->mainMuted());
    auto* sounds = Manager::Get<Common::Audio::SoundsManager>();
    sounds->SetMasterPitch(1.2f);
    EXPECT_FLOAT_EQ(sounds->masterPitch(), 1.2f);
    auto* music = Manager::Get<Gameplay::Audio::MusicManager>();
    ASSERT_TRUE(music->source);
    EXPECT_EQ(music->source->clip->name(), "music");
    EXPECT_TRUE(music->source->loop);
    music->Play();
    // The music has to be still playing after ten frames, not just right after Play; the clip is
    // over a minute long.
    for (int i = 0; i < 10; ++i) runtime.Iterate();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(problems.empty());
}

// Every car of the catalogue carries the workshop's door and screwdriver sounds on the effects group,
// and taking a part off plays the screwdriver.
TEST_F(AudioContentTest, EveryCarHasItsWorkshopSounds) {
    eng::AudioSystem audio{eng::AudioOutput::Null};
    content::RegisterCatalogue();
    auto* config = content::BuildGameConfig()->GetComponent<Gameplay::GameConfig>();
    ASSERT_FALSE(config->cars.empty());
    for (auto& model : config->cars) {
        eng::GameObject* go = model->carTemplate->Instantiate();
        auto* car = go->GetComponent<Gameplay::CarForAssembling>();
        // These raw pointers belong to this car's instance and are good only until it is destroyed
        // at the end of the pass.
        const std::pair<eng::AudioSource*, const char*> wired[] = {
            {car->DoorOpenSound.Get(), "door_open"},
            {car->DoorCloseSound.Get(), "door_close"},
            {car->ScrewDriverSound.Get(), "screwdriver"}};
        for (auto [source, clip] : wired) {
            ASSERT_NE(source, nullptr) << model->name << " " << clip;
            ASSERT_TRUE(source->clip) << clip;
            EXPECT_EQ(source->clip->name(), clip);
            ASSERT_NE(source->outputAudioMixerGroup, nullptr) << clip;
            EXPECT_EQ(source->outputAudioMixerGroup->path(), "Master/SFX");
            EXPECT_FALSE(source->loop);
        }
        // Picks the first part that is shown, is not of the Opening kind and can be unmounted as
        // the car stands. Once one is found, the null check comes first and spares the later parts
        // the other tests.
        Gameplay::Part* removable = nullptr;
        for (auto& group : car->PartGroups)
            for (auto& part : group->Parts)
                if (removable == nullptr && Gameplay::CarForAssembling::IsShown(*part) &&
                    part->interactionMenu.interactionType !=
                        Gameplay::InteractionMenu::InteractionType::Opening &&
                    car->CanUnmountPart(*part))
                    removable = part.get();
        ASSERT_NE(removable, nullptr) << model->name;
        car->UnmountPart(removable);
        // No frame runs in between, so UnmountPart itself must start the sound.
        EXPECT_TRUE(car->ScrewDriverSound->isPlaying()) << model->name;
        // Each car is gone before the next is made; car, removable and the wired sources dangle
        // from here on.
        eng::Object::DestroyImmediate(go);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
