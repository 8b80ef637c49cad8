#pragma once
// A component of the publisher layer: it registers itself with the entry's registry when created.
#include "engine/core/Behaviour.h"

namespace GameFramework {

class GameFrameworkComponent : public eng::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace GameFramework
