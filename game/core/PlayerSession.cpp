/*
 * Keeps the count as one integer preference; a missing key reads as 0, so the first increment
 * stores 1.
 */
#include "game/core/PlayerSession.h"

#include "engine/platform/Prefs.h"

namespace Common {

void PlayerSession::IncrementSessionNo() {
    auto& prefs = eng::Prefs::Instance();
    prefs.SetInt(KEY, prefs.GetInt(KEY, 0) + 1);
}

int PlayerSession::GetSessionNo() {
    return eng::Prefs::Instance().GetInt(KEY, 0);
}

}  // namespace Common
