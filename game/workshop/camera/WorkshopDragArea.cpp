/*
 * Keeps the fingers pressing the area, oldest first, until they lift or the object is disabled.
 */
#include "game/workshop/camera/WorkshopDragArea.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"

namespace Gameplay {

void WorkshopDragArea::OnPointerDown(eng::PointerEventData& e) {
    pressed = true;
    fingerIds.push_back(e.pointerId);
}

void WorkshopDragArea::OnPointerUp(eng::PointerEventData& e) {
    auto it = std::find(fingerIds.begin(), fingerIds.end(), e.pointerId);
    // After OnDisable a late release finds no entry and changes nothing.
    if (it != fingerIds.end()) fingerIds.erase(it);
    if (fingerIds.empty()) pressed = false;
}

void WorkshopDragArea::OnDisable() {
    fingerIds.clear();
    pressed = false;
}

}  // namespace Gameplay
