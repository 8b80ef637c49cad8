#pragma once
// Children one below the other, top to bottom.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace eng
