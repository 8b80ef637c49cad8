#pragma once
// Cross-promotion's place in the managers tree. Until the kit is built no campaign is ever shown.
#include "game/core/Manager.h"

namespace Common::Crosspromo {

class CrosspromoManager : public Common::Managers::Manager {
public:
    void Init() override {}
};

}  // namespace Common::Crosspromo
