#pragma once
// Clips everything below its element to the element's rectangle (a scroll view's viewport). Touches
// outside the rectangle do not reach the clipped graphics either.
#include "engine/core/Component.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
