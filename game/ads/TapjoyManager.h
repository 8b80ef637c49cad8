#pragma once
// The ad network's place in the managers tree. Until the network layer is built it serves no ads,
// so every waterfall step that asks it falls through to the next network.
#include "game/core/Manager.h"

namespace Common::Managers {

class TapjoyManager : public Manager {
public:
    void Init() override {}
};

}  // namespace Common::Managers
