#pragma once
// The mixers manager of the shared widgets.
#include "game/audio/common/MixersManagerBase.h"

namespace Common::Audio {

class MixersManager final : public MixersManagerBase {};

}  // namespace Common::Audio
