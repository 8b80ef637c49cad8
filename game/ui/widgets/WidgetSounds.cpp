#include "game/ui/widgets/WidgetSounds.h"

#include "game/ui/widgets/FindManager.h"

#include "game/audio/common/ClipsManager.h"
#include "game/audio/common/MixersManager.h"
#include "game/audio/common/Sound.h"
#include "game/core/ScreenServices.h"

namespace GameUI::WidgetSounds {

void Play(Gameplay::Audio::GameSound sound) {
    auto& services = ScreenServices::Get();
    if (services.playGuiSound) services.playGuiSound(static_cast<int>(sound));
}

void PlayClip(const std::string& clipName) {
    auto* clips = FindManager<Common::Audio::ClipsManager>();
    if (clips == nullptr) return;
    Common::Audio::Sound sound;
    sound.clip = clips->GetClipFor(clipName);
    if (!sound.clip) return;
    if (auto* mixers = FindManager<Common::Audio::MixersManager>()) sound.mixerGroup = mixers->uiMixerGroup;
    sound.Play();
}

}  // namespace GameUI::WidgetSounds
