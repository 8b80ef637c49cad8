#pragma once
// The UI mixer group and the main volume on the SoundsManager's mixer. Shared by the MixersManagers
// of Gameplay.Audio and Common.Audio, which behave the same.
#include <memory>

#include "engine/core/Handle.h"
#include "game/core/Manager.h"

namespace eng {
class AudioMixerGroup;
}

namespace Common::Audio {

class SoundsManager;

class MixersManagerBase : public Common::Managers::Manager {
public:
    static constexpr float MUTED_DB = -80.0f;
    static constexpr float UNMUTED_DB = 0.0f;

    void Init() override;

    // Decibels of the mixer's exposed "mainVolume"; 0 without a mixer.
    float mainVolume() const;
    void SetMainVolume(float db);
    // Reads true whenever the main volume is not 0 dB.
    bool mainMuted() const;
    void SetMainMuted(bool muted);
    void MuteMain();
    void UnmuteMain();
    void SwapMainMute();

    std::shared_ptr<eng::AudioMixerGroup> uiMixerGroup;
    eng::Handle<SoundsManager> manager;
};

}  // namespace Common::Audio
