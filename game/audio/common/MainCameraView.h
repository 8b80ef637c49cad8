#pragma once
// What a positioned sound needs of the main camera: where it is and where a world point lands on the
// screen. The renderer's main camera provides it; without one, sounds keep their authored volume and
// pan.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace Common::Audio {

struct MainCameraView {
    eng::vec3 position{0};
    float screenWidth = 0;  // pixels
    // A world point to screen pixels (x from the left edge).
    std::function<eng::vec3(const eng::vec3&)> worldToScreenPoint;

    using Provider = std::function<std::optional<MainCameraView>()>;
    // The current main camera, if there is one.
    static std::optional<MainCameraView> Find();
    // Tests put a camera of their own in the main camera's place; null gives the main camera back.
    static void SetProvider(Provider provider);
};

}  // namespace Common::Audio
