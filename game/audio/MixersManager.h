#pragma once
// The mixers manager of the game's screens: the UI mixer group and the main volume.
#include "game/audio/common/MixersManagerBase.h"

namespace Gameplay::Audio {

class MixersManager final : public Common::Audio::MixersManagerBase {};

}  // namespace Gameplay::Audio
