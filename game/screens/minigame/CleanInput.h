#pragma once
// The finger that rubs a part clean in the hand-repair minigame. Each vertex's dirt lives in the alpha
// of its vertex colour (0.5 fresh, 0 clean); while the finger presses the drag area over the part,
// every vertex whose screen position lies within `hitDist` pixels of it loses an eased share of its
// dirt, the nearer the more. A vertex counts as clean once its dirt is below 0.1, for good.
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "game/workshop/camera/CurrentInputInfo.h"

namespace Gameplay {

class CleanInput final : public eng::Behaviour {
public:
    static constexpr float PAINT_SPEED = 1.0f;  // kept for authored data; no rule reads it
    static constexpr float CLEAN_BELOW = 0.1f;

    eng::Handle<eng::MeshFilter> partFilter;
    eng::Handle<eng::Camera> cam;
    float hitDist = 70;  // pixels
    CurrentInputInfo inputInfo;
    std::vector<eng::vec2> vertexToScreenSpace;  // by vertex index, taken once at Init
    std::unordered_set<int> cleanVerticesIndices;

    // The part and camera do not move during the minigame, so the screen positions are taken once.
    void Init(eng::GameObject* part, eng::Camera* partCamera, float hitDistance);
    // One frame of rubbing at a screen point: the dirt moves toward 0 and the clean set grows.
    void RubAt(eng::vec2 finger);

protected:
    void Update() override;
};

}  // namespace Gameplay
