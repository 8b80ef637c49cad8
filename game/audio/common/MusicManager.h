#pragma once
// The music manager of the shared widgets.
#include "game/audio/common/MusicManagerBase.h"

namespace Common::Audio {

class MusicManager final : public MusicManagerBase {};

}  // namespace Common::Audio
