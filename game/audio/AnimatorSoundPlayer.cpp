/*
 * Plays the sound chosen for entering or leaving an animation state, each behind its own switch,
 * through one shared sound configuration.
 */
#include "game/audio/AnimatorSoundPlayer.h"

#include "engine/audio/AudioClip.h"
#include "game/audio/ClipsManager.h"

namespace Gameplay::Audio {

void AnimatorSoundPlayer::OnStateEnter(eng::Transform* animatorTransform) {
    if (playSoundOnEnter) PlayGameSound(soundOnEnter, animatorTransform);
}

void AnimatorSoundPlayer::OnStateExit(eng::Transform* animatorTransform) {
    if (playSoundOnExit) PlayGameSound(soundOnExit, animatorTransform);
}

void AnimatorSoundPlayer::PlayGameSound(GameSound sound, eng::Transform* animatorTransform) {
    if (!soundConfig) return;
    auto* clips = Common::Managers::Manager::Get<ClipsManager>();
    // Set anew at each play because entering and leaving share this configuration; a clip assigned
    // to it beforehand is overwritten, with null when there is no clips manager.
    soundConfig->clip = clips != nullptr ? clips->GetClipFor(sound) : nullptr;
    soundConfig->Play(animatorTransform);
}

}  // namespace Gameplay::Audio
