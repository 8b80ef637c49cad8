#pragma once
// A developer aid next to the translations manager: swipe a third finger up or down (or press T with
// the left or right Ctrl key) to switch to the previous or next language. Inactive outside
// development builds.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Common::Localization {

class TranslationsSwapperController : public eng::Behaviour {
public:
    static constexpr float THIRD_TOUCH_DELTA_TO_APPLY = 25.0f;  // pixels

protected:
    void Update() override;

private:
    std::optional<eng::vec2> thirdTouchPosition;
    int lastThirdTouchFingerId = -1;
};

}  // namespace Common::Localization
