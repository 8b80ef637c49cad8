/*
 * The preferences store is the only place the two switches live: a setter writes its flag and
 * calls Apply, which reads both flags back and pushes them to the mixers manager, the listener and
 * the mixer. Init calls Apply too, so the stored choice takes hold at start-up. The flags record
 * muting, so a key that was never written reads as 0 and means on.
 */
#include "game/audio/AudioSettingsManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Prefs.h"
#include "game/audio/MixersManager.h"
#include "game/audio/common/SoundsManager.h"

namespace Gameplay::Audio {

using Common::Managers::ManagerType;

std::optional<std::vector<ManagerType>> AudioSettingsManager::GetDependencies() const {
    // Apply reaches both of these, and SetMainMuted has no effect until MixersManager::Init has
    // stored its SoundsManager.
    return std::vector{ManagerType::Of<Common::Audio::SoundsManager>(), ManagerType::Of<MixersManager>()};
}

void AudioSettingsManager::Init() {
    Apply();
}

bool AudioSettingsManager::soundOn() const {
    return eng::Prefs::Instance().GetInt(KEY_SOUND_MUTED, 0) == 0;
}

void AudioSettingsManager::SetSoundOn(bool on) {
    eng::Prefs::Instance().SetInt(KEY_SOUND_MUTED, on ? 0 : 1);
    Apply();
}

bool AudioSettingsManager::musicOn() const {
    return eng::Prefs::Instance().GetInt(KEY_MUSIC_MUTED, 0) == 0;
}

void AudioSettingsManager::SetMusicOn(bool on) {
    eng::Prefs::Instance().SetInt(KEY_MUSIC_MUTED, on ? 0 : 1);
    Apply();
}

void AudioSettingsManager::Apply() const {
    if (auto* mixers = Get<MixersManager>()) mixers->SetMainMuted(!soundOn());
    auto* sounds = Get<Common::Audio::SoundsManager>();
    // Sounds without a mixer group bypass the main volume; the listener silences those too.
    if (sounds != nullptr) sounds->SetSoundEnabled(soundOn());
    if (sounds != nullptr && sounds->mixer)
        sounds->mixer->SetFloat(MUSIC_VOLUME_PARAMETER, musicOn()
                                                            ? Common::Audio::MixersManagerBase::UNMUTED_DB
                                                            : Common::Audio::MixersManagerBase::MUTED_DB);
}

}  // namespace Gameplay::Audio
