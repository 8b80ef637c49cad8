/*
 * The clip from the event replaces the one in soundConfig, and the record is then played without a
 * parent.
 */
#include "game/audio/common/AnimationSoundPlayer.h"

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Common::Audio {

void AnimationSoundPlayer::Play(const std::any& objectReferenceParameter) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing.
    const auto* clip = std::any_cast<std::shared_ptr<eng::AudioClip>>(&objectReferenceParameter);
    if (clip == nullptr || !*clip) return;
    soundConfig.clip = *clip;
    soundConfig.Play();
}

}  // namespace Common::Audio
