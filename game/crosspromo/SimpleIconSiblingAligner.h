#pragma once
// Keeps an icon drawn on top: every GUI pass its parent moves directly under the hierarchy's root and
// the icon becomes its parent's last child.
#include "engine/core/Behaviour.h"

namespace KorCommon::Crosspromo {

class SimpleIconSiblingAligner : public eng::Behaviour {
protected:
    void OnGUI() override;
};

}  // namespace KorCommon::Crosspromo
