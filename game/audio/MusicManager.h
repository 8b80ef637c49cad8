#pragma once
// The music manager of the game's screens; the title screen starts the music with Play.
#include "game/audio/common/MusicManagerBase.h"

namespace Gameplay::Audio {

class MusicManager final : public Common::Audio::MusicManagerBase {};

}  // namespace Gameplay::Audio
