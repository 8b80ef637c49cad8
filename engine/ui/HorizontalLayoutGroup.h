#pragma once
// Children side by side, left to right.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace eng
