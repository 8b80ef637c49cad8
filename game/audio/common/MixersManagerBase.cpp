/*
 * Volume reads and writes go straight to the SoundsManager's mixer, so no mute state is kept here.
 * The mixer loaded in Init serves only to find the UI group, and a failed load leaves volume
 * control working.
 */
#include "game/audio/common/MixersManagerBase.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/audio/common/SoundsManager.h"

namespace Common::Audio {

void MixersManagerBase::Init() {
    manager = Get<SoundsManager>();
    auto mixer = eng::Resources::Load<eng::AudioMixer>("Audio/Mixers/Mixer");
    if (!mixer) {
        eng::Log::Warning("Couldn't load mixer Audio/Mixers/Mixer");
        return;
    }
    auto groups = mixer->FindMatchingGroups("UI");
    if (!groups.empty()) uiMixerGroup = groups.front();
}

float MixersManagerBase::mainVolume() const {
    // This value stays when there is no mixer, so mainMuted is then false even after
    // SetMainMuted(true).
    float db = 0;
    if (manager && manager->mixer) manager->mixer->GetFloat("mainVolume", db);
    return db;
}

void MixersManagerBase::SetMainVolume(float db) {
    if (manager && manager->mixer) manager->mixer->SetFloat("mainVolume", db);
}

bool MixersManagerBase::mainMuted() const {
    return mainVolume() != UNMUTED_DB;
}

void MixersManagerBase::SetMainMuted(bool muted) {
    SetMainVolume(muted ? MUTED_DB : UNMUTED_DB);
}

void MixersManagerBase::MuteMain() {
    SetMainVolume(MUTED_DB);
}

void MixersManagerBase::UnmuteMain() {
    SetMainVolume(UNMUTED_DB);
}

void MixersManagerBase::SwapMainMute() {
    // A volume between the two levels, such as -20 dB, counts as muted, so the swap brings it to 0
    // dB.
    SetMainVolume(mainVolume() == UNMUTED_DB ? MUTED_DB : UNMUTED_DB);
}

}  // namespace Common::Audio
