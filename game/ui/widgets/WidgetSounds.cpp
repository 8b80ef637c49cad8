/*
 * Both functions look up a clip, route it to the mixers' UI group and play it, and both stay
 * silent when the clips manager or the clip is missing. They differ in the managers they ask and
 * in the key, a GameSound or a clip name.
 */
#include "game/ui/widgets/WidgetSounds.h"

#include "game/core/FindManager.h"

#include "game/audio/ClipsManager.h"
#include "game/audio/MixersManager.h"
#include "game/audio/common/ClipsManager.h"
#include "game/audio/common/MixersManager.h"
#include "game/audio/common/Sound.h"

namespace GameUI::WidgetSounds {

void Play(Gameplay::Audio::GameSound sound) {
    auto* clips = Common::Managers::FindManager<Gameplay::Audio::ClipsManager>();
    if (clips == nullptr) return;
    Common::Audio::Sound played;
    played.clip = clips->GetClipFor(sound);
    if (!played.clip) return;
    // The mixers manager is optional: without it the sound still plays, with its mixerGroup left
    // as constructed.
    if (auto* mixers = Common::Managers::FindManager<Gameplay::Audio::MixersManager>())
        played.mixerGroup = mixers->uiMixerGroup;
    played.panStereo = 0;
    played.Play();
}

void PlayClip(const std::string& clipName) {
    auto* clips = Common::Managers::FindManager<Common::Audio::ClipsManager>();
    if (clips == nullptr) return;
    Common::Audio::Sound sound;
    sound.clip = clips->GetClipFor(clipName);
    if (!sound.clip) return;
    if (auto* mixers = Common::Managers::FindManager<Common::Audio::MixersManager>())
        sound.mixerGroup = mixers->uiMixerGroup;
    sound.Play();
}

}  // namespace GameUI::WidgetSounds
