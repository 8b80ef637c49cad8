/*
 * Connects the sound generators to the engine by name and builds the objects that play them.
 * Register files a loader for each clip and one for the mixer, without making samples at that
 * point. AddManagers then loads the mixer by its path, hangs one object per audio manager under
 * the given root and hands the mixer to the sounds manager and both music sources. Register has to
 * run first, since the mixer and the music clip are looked up by the paths it registers.
 */
#include "content/audio/AudioContent.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/audio/CarSounds.h"
#include "content/audio/ImpactSounds.h"
#include "content/audio/UiSounds.h"
#include "content/audio/WorkshopMusic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/audio/AudioSettingsManager.h"
#include "game/audio/CarClipNames.h"
#include "game/audio/ClipsManager.h"
#include "game/audio/GameSound.h"
#include "game/audio/MixersManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/common/ClipsManager.h"
#include "game/audio/common/MixersManager.h"
#include "game/audio/common/MusicManager.h"
#include "game/audio/common/SoundsManager.h"

namespace content::audio {

namespace {
using Gameplay::Audio::GameSound;
using Generator = std::vector<float> (*)();

// A recipe holds a plain function pointer, so copying it is cheap and no sound is drawn until
// generate is called. The rate has to be the one the generator drew at: samples drawn at 44100 and
// labelled 22050 would play at half speed, an octave low.
struct ClipRecipe {
    std::string name;
    Generator generate;
    int rate;
};

// Register puts "Audio/" in front of each name to form the resource path. Sounds in GameSound take
// their name from ToLowerName and the others from the CLIP_ constants; AddMusicSource loads the
// music row through that same constant.
std::vector<ClipRecipe> Clips() {
    using Gameplay::Audio::ToLowerName;
    return {
        {ToLowerName(GameSound::BUTTON_CLICK), &UiSounds::ButtonClick, UiSounds::RATE},
        {ToLowerName(GameSound::WINDOW_SLIDE_IN), &UiSounds::WindowSlideIn, UiSounds::RATE},
        {ToLowerName(GameSound::CRASH), &ImpactSounds::Crash, ImpactSounds::RATE},
        {ToLowerName(GameSound::HIT_LIGHT), &ImpactSounds::HitLight, ImpactSounds::RATE},
        {ToLowerName(GameSound::HIT_HARD), &ImpactSounds::HitHard, ImpactSounds::RATE},
        {ToLowerName(GameSound::ACCELERATION_HIGH), &CarSounds::AccelerationHigh, CarSounds::RATE},
        {ToLowerName(GameSound::ACCELERATION_LOW), &CarSounds::AccelerationLow, CarSounds::RATE},
        {ToLowerName(GameSound::COIN_BUMP), &UiSounds::CoinBump, UiSounds::RATE},
        {ToLowerName(GameSound::BUY_SOMETHING), &UiSounds::BuySomething, UiSounds::RATE},
        {ToLowerName(GameSound::TIRES_SQUEALING), &CarSounds::TiresSquealing, CarSounds::RATE},
        {Gameplay::Audio::CLIP_DOOR_OPEN, &CarSounds::DoorOpen, CarSounds::RATE},
        {Gameplay::Audio::CLIP_DOOR_CLOSE, &CarSounds::DoorClose, CarSounds::RATE},
        {Gameplay::Audio::CLIP_SCREWDRIVER, &CarSounds::Screwdriver, CarSounds::RATE},
        {Gameplay::Audio::CLIP_ENGINE_LOOP, &CarSounds::EngineLoop, CarSounds::RATE},
        {Gameplay::Audio::CLIP_MUSIC, &WorkshopMusic::Generate, WorkshopMusic::RATE},
        {Gameplay::Audio::CLIP_WARNING, &UiSounds::Warning, UiSounds::RATE},
    };
}

std::shared_ptr<eng::AudioMixer> MakeMixer() {
    auto mixer = std::make_shared<eng::AudioMixer>("Mixer");
    mixer->CreateGroup("UI");
    mixer->CreateGroup("SFX");
    // AddMusicSource looks this group up by name, so both places must agree or the music sources
    // are left without a group.
    auto music = mixer->CreateGroup("Music");
    mixer->ExposeParameter("mainVolume", mixer->master(), eng::MixerParameter::VolumeDb);
    mixer->ExposeParameter("masterPitch", mixer->master(), eng::MixerParameter::Pitch);
    mixer->ExposeParameter(Gameplay::Audio::AudioSettingsManager::MUSIC_VOLUME_PARAMETER, music,
                           eng::MixerParameter::VolumeDb);
    return mixer;
}

template <class M>
M* AddManager(eng::Transform* root, const char* name) {
    return eng::GameObject::Create(name, root)->AddComponent<M>();
}

void AddMusicSource(Common::Audio::MusicManagerBase* music, const std::shared_ptr<eng::AudioMixer>& mixer) {
    auto* source = music->gameObject()->AddComponent<eng::AudioSource>();
    source->clip = eng::Resources::Load<eng::AudioClip>(std::string("Audio/") + Gameplay::Audio::CLIP_MUSIC);
    source->loop = true;
    // Two sources get this same looping clip, and at volume 0 neither is heard until its volume is
    // raised.
    source->volume = 0;
    if (mixer) {
        auto groups = mixer->FindMatchingGroups("Music");
        if (!groups.empty()) source->outputAudioMixerGroup = groups.front();
    }
}
}  // namespace

void AudioContent::Register() {
    for (auto& recipe : Clips()) {
        // The recipe is captured by copy, because the table from Clips() is gone after the loop
        // and the loader runs later. The 1 is the channel count: the synthesizer's buffers are
        // mono.
        eng::Resources::Register<eng::AudioClip>("Audio/" + recipe.name, [recipe] {
            return eng::AudioClip::Create(recipe.name, recipe.generate(), 1, recipe.rate);
        });
    }
    eng::Resources::Register<eng::AudioMixer>(MIXER_PATH, [] { return MakeMixer(); });
}

void AudioContent::AddManagers(eng::Transform* managersRoot) {
    // Loaded once, so the sounds manager and both music sources share one mixer. If it comes back
    // null, the group assignments are skipped and the managers are still created.
    auto mixer = eng::Resources::Load<eng::AudioMixer>(MIXER_PATH);
    auto* sounds = AddManager<Common::Audio::SoundsManager>(managersRoot, "SoundsManager");
    sounds->mixer = mixer;
    if (mixer) sounds->masterMixerGroup = mixer->master();
    AddManager<Gameplay::Audio::ClipsManager>(managersRoot, "ClipsManager");
    AddManager<Common::Audio::ClipsManager>(managersRoot, "CommonClipsManager");
    AddManager<Gameplay::Audio::MixersManager>(managersRoot, "MixersManager");
    AddManager<Common::Audio::MixersManager>(managersRoot, "CommonMixersManager");
    AddMusicSource(AddManager<Gameplay::Audio::MusicManager>(managersRoot, "MusicManager"), mixer);
    AddMusicSource(AddManager<Common::Audio::MusicManager>(managersRoot, "CommonMusicManager"), mixer);
    AddManager<Gameplay::Audio::AudioSettingsManager>(managersRoot, "AudioSettingsManager");
}

}  // namespace content::audio
