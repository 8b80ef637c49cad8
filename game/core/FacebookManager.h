#pragma once
// Kept in the managers tree for the social features the game does not ship; does nothing.
#include "game/core/Manager.h"

namespace Common::Managers {

class FacebookManager : public Manager {
public:
    void Init() override {}
};

}  // namespace Common::Managers
