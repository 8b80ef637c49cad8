#pragma once
// The player's sound and music switches of the settings popup, kept in the store and applied to the
// mixer at start-up and whenever they change: sound off mutes the main volume, music off the music group.
#include <vector>

#include "game/core/Manager.h"

namespace Gameplay::Audio {

class AudioSettingsManager : public Common::Managers::Manager {
public:
    static constexpr const char* KEY_SOUND_MUTED = "audio.sound.muted";
    static constexpr const char* KEY_MUSIC_MUTED = "audio.music.muted";
    // The mixer's exposed volume of its music group, in decibels.
    static constexpr const char* MUSIC_VOLUME_PARAMETER = "musicVolume";

    std::optional<std::vector<Common::Managers::ManagerType>> GetDependencies() const override;
    void Init() override;

    bool soundOn() const;
    void SetSoundOn(bool on);
    bool musicOn() const;
    void SetMusicOn(bool on);

    // Writes the stored switches into the mixer.
    void Apply() const;
};

}  // namespace Gameplay::Audio
