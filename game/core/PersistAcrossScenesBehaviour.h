#pragma once
// Keeps its object (and the root above it) alive across scene loads until the first scene of the
// application becomes active again, when it removes its object.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Common {

class PersistAcrossScenesBehaviour : public eng::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint64_t sceneChangedToken = 0;
};

}  // namespace Common
