/*
 * Holds the one shared slot table, built on first use.
 */
#include "game/screens/workshop/WorkshopExits.h"

namespace Gameplay {

WorkshopExits& WorkshopExits::Get() {
    static WorkshopExits exits;
    return exits;
}

}  // namespace Gameplay
