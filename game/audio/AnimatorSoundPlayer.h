#pragma once
// Plays a game sound when an animation state that carries it is entered or left. The animator calls
// OnStateEnter and OnStateExit with its own transform, which positions the sound.
#include <optional>

#include "game/audio/GameSound.h"
#include "game/audio/common/Sound.h"

namespace eng {
class Transform;
}

namespace Gameplay::Audio {

class AnimatorSoundPlayer {
public:
    void OnStateEnter(eng::Transform* animatorTransform);
    void OnStateExit(eng::Transform* animatorTransform);

    bool playSoundOnEnter = false;
    GameSound soundOnEnter = GameSound::BUTTON_CLICK;
    bool playSoundOnExit = false;
    GameSound soundOnExit = GameSound::BUTTON_CLICK;
    std::optional<Common::Audio::Sound> soundConfig;  // none: the player stays silent

private:
    void PlayGameSound(GameSound sound, eng::Transform* animatorTransform);
};

}  // namespace Gameplay::Audio
