#pragma once
// The widgets' name for the lookup that never makes a temporary managers container.
#include "game/core/FindManager.h"

namespace GameUI {

using Common::Managers::FindManager;

}  // namespace GameUI
