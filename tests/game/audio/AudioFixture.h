/*
 * Sets up a small game with sound, so that the audio tests can measure what is heard as well as
 * what was set. Start registers tones and a mixer, hands the store to a new runtime and builds the
 * managers under one root. After that two calls move things on: Frames runs the game clock, which
 * fades need, and Render mixes sound into a buffer, which Rms turns into a level per channel. The
 * store and the collected log messages outlive a second Start in the same test, while the runtime
 * and the managers are replaced.
 */
#pragma once
// A running game with its audio managers on a managers tree, real OpenAL mixing into a loopback
// buffer, a fresh store and the virtual clock. Clips are plain tones registered under "Audio/".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/audio/AudioSettingsManager.h"
#include "game/audio/ClipsManager.h"
#include "game/audio/MixersManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/common/ClipsManager.h"
#include "game/audio/common/MainCameraView.h"
#include "game/audio/common/MixersManager.h"
#include "game/audio/common/Sound.h"
#include "game/audio/common/SoundsManager.h"
#include "game/core/ManagersContainer.h"
#include "tests/support/TestWorld.h"

namespace audiotest {

// Tone and Render must agree on this rate: a 0.25 s tone has 11025 samples and plays out in as
// many rendered frames.
constexpr int RATE = 44100;

// Makes a mono sine at half amplitude. At the default 441 Hz one wave is exactly 100 samples long.
inline std::shared_ptr<eng::AudioClip> Tone(const std::string& name, float seconds, float hz = 441) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / RATE);
    return eng::AudioClip::Create(name, samples, 1, RATE);
}

struct Levels {
    float left = 0, right = 0;
};
// Samples alternate left and right. The first 2048 frames, about 46 ms, are left out so that the
// start of a sound does not pull the level down: of the 8820 frames of 0.2 s, 6772 count.
inline Levels Rms(const std::vector<float>& stereo, std::size_t skipFrames = 2048) {
    double l = 0, r = 0;
    std::size_t n = 0;
    for (std::size_t i = skipFrames * 2; i + 1 < stereo.size(); i += 2, ++n) {
        l += stereo[i] * stereo[i];
        r += stereo[i + 1] * stereo[i + 1];
    }
    // A buffer no longer than the skipped part gives silence rather than a division by zero.
    if (n == 0) return {};
    return {static_cast<float>(std::sqrt(l / n)), static_cast<float>(std::sqrt(r / n))};
}

struct StartOptions {
    std::vector<std::string> missingClips;  // game sounds whose clip is not registered
    bool withMixer = true;
};

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener captures the fixture, so TearDown has to remove it before the fixture goes.
        logToken = eng::Log::AddListener([this](eng::LogLevel level, const std::string& message) {
            if (level == eng::LogLevel::Warning) warnings.push_back(message);
            if (level == eng::LogLevel::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        eng::Log::RemoveListener(logToken);
        eng::AudioListener::SetVolume(1);
        testsupport::TestWorld::ResetGameStatics();
    }

    // Registers the resources and builds the managers tree; the container binds when it is complete.
    void Start(const StartOptions& options = StartOptions()) {
        // The old runtime must be gone before the new one is made; assignment alone would build
        // the new one first.
        runtime.reset();
        runtime =
            std::make_unique<eng::Runtime>(eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60});
        runtime->SetService<eng::Prefs>(&prefs);
        const char* names[] = {
            "button_click",      "window_slide_in",  "crash",     "hit_light",     "hit_hard",
            "acceleration_high", "acceleration_low", "coin_bump", "buy_something", "tires_squealing"};
        for (const char* name : names) {
            if (std::find(options.missingClips.begin(), options.missingClips.end(), name) !=
                options.missingClips.end())
                continue;
            eng::Resources::RegisterValue<eng::AudioClip>(std::string("Audio/") + name, Tone(name, 0.25f));
        }
        eng::Resources::RegisterValue<eng::AudioClip>("Audio/music", Tone("music", 4.0f, 220));
        if (options.withMixer) {
            mixer = std::make_shared<eng::AudioMixer>("Mixer");
            ui = mixer->CreateGroup("UI");
            music = mixer->CreateGroup("Music");
            // The managers reach the mixer through these names. The main volume sits on the master
            // and so also silences the UI group, while the music volume belongs to the music group
            // alone.
            mixer->ExposeParameter("mainVolume", mixer->master(), eng::MixerParameter::VolumeDb);
            mixer->ExposeParameter("masterPitch", mixer->master(), eng::MixerParameter::Pitch);
            mixer->ExposeParameter("musicVolume", music, eng::MixerParameter::VolumeDb);
            eng::Resources::RegisterValue<eng::AudioMixer>("Audio/Mixers/Mixer", mixer);
        }

        // Stays open until Start returns, so the fields and the music source set below are in
        // place when the managers are bound.
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        sounds = Add<Common::Audio::SoundsManager>(root);
        sounds->mixer = mixer;
        if (mixer) sounds->masterMixerGroup = mixer->master();
        clips = Add<Gameplay::Audio::ClipsManager>(root);
        commonClips = Add<Common::Audio::ClipsManager>(root);
        mixers = Add<Gameplay::Audio::MixersManager>(root);
        commonMixers = Add<Common::Audio::MixersManager>(root);
        musicManager = Add<Gameplay::Audio::MusicManager>(root);
        auto* source = musicManager->gameObject()->AddComponent<eng::AudioSource>();
        source->clip = eng::Resources::Load<eng::AudioClip>("Audio/music");
        source->loop = true;
        source->outputAudioMixerGroup = music;
        settings = Add<Gameplay::Audio::AudioSettingsManager>(root);
    }

    template <class M>
    static M* Add(eng::GameObject* root) {
        return eng::GameObject::Create(eng::ShortTypeName(typeid(M)), root->transform())->AddComponent<M>();
    }

    // Mixes this much sound, so that what was started plays on and may end.
    std::vector<float> Render(float seconds) {
        return audio.RenderLoopback(static_cast<int>(seconds * RATE));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }
    // Counts messages equal to the whole text, not those that merely contain it.
    int Count(const std::vector<std::string>& messages, const std::string& text) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), text));
    }

    // Members are destroyed from last to first, so the runtime goes before the audio system and
    // before the store it points to. Keep this order.
    eng::Prefs prefs{""};
    eng::AudioSystem audio{eng::AudioOutput::ManualLoopback};
    std::unique_ptr<eng::Runtime> runtime;
    std::shared_ptr<eng::AudioMixer> mixer;
    std::shared_ptr<eng::AudioMixerGroup> ui, music;
    // These belong to their game objects in the runtime, so a copy taken before another Start must
    // not be used after it.
    Common::Audio::SoundsManager* sounds = nullptr;
    Gameplay::Audio::ClipsManager* clips = nullptr;
    Common::Audio::ClipsManager* commonClips = nullptr;
    Gameplay::Audio::MixersManager* mixers = nullptr;
    Common::Audio::MixersManager* commonMixers = nullptr;
    Gameplay::Audio::MusicManager* musicManager = nullptr;
    Gameplay::Audio::AudioSettingsManager* settings = nullptr;
    std::vector<std::string> warnings, errors;
    std::uint64_t logToken = 0;
};

}  // namespace audiotest
