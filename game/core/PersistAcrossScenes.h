#pragma once
// Marks its object as persistent across scene loads; nothing more.
#include "engine/core/Behaviour.h"

namespace Gameplay {

class PersistAcrossScenes : public eng::Behaviour {
protected:
    void Awake() override;
};

}  // namespace Gameplay
