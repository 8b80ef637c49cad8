/*
 * Picks a finger id from the button's live list; an unset accessor, a vanished button or an empty
 * list gives false and leaves id untouched.
 */
#include "game/workshop/camera/DragArea.h"

namespace Gameplay {

bool DragArea::FirstFinger(int& id) const {
    const std::vector<int>* ids = fingerIds ? fingerIds() : nullptr;
    if (ids == nullptr || ids->empty()) return false;
    id = ids->front();
    return true;
}

bool DragArea::LastFinger(int& id) const {
    const std::vector<int>* ids = fingerIds ? fingerIds() : nullptr;
    if (ids == nullptr || ids->empty()) return false;
    id = ids->back();
    return true;
}

}  // namespace Gameplay
