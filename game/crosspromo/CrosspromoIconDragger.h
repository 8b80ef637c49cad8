#pragma once
// Touch handling on the cross-promotion icon: a short press is a tap (the icon plays "open" and
// onClick follows half a second later); a longer press drags the icon after the finger, and once
// released it drifts back to where it was placed.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Animator;
class RectTransform;
}  // namespace eng

namespace KorCommon::Crosspromo {

class CrosspromoIconDragger : public eng::Behaviour,
                              public eng::IPointerDownHandler,
                              public eng::IPointerUpHandler {
public:
    static constexpr float MOVE_AFTER_DURATION = 0.25f;
    static constexpr float SMOOTH_MOVE_FACTOR = 0.15f;
    static constexpr float SMOOTH_RETURN_FACTOR = 0.2f;
    static constexpr float MOVE_UPDATE_INTERVALS = 0.01f;
    static constexpr float RETURN_AFTER_DURATION = 1.0f;
    static constexpr float CLICK_CALLBACK_DELAY = 0.5f;

    std::function<void()> onClick;

    eng::vec2 basePercentPos{0};
    eng::vec2 destPercentPos{0};
    bool pointerDown = false;
    bool treatLikeAClick = false;
    int fingerId = -1;
    float downTime = -1000;
    float upTime = -1000;
    float lastUpdateTime = 0;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

protected:
    void Start() override;
    void OnGUI() override;

private:
    eng::RectTransform* rect() const;
    eng::Animator* animator() const;
    eng::Task ClickLater();
};

}  // namespace KorCommon::Crosspromo
