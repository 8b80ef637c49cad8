#pragma once
// One line of the analysis results: the part's icon, its name and its health.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameUI {

class AnalysisItem final : public eng::Behaviour {
public:
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Text> part;
    eng::Handle<eng::Text> fixPercentage;
};

}  // namespace GameUI
