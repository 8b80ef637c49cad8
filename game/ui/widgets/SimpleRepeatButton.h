#pragma once
// A hold area on an image that reports which fingers press it: the pedals of the test drive and the
// drag areas of the workshop screens. Pressed while any finger that went down on it is still down.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

class SimpleRepeatButton : public eng::Behaviour,
                           public eng::IPointerDownHandler,
                           public eng::IPointerUpHandler {
public:
    using OnFingerDown = std::function<void(int fingerId)>;

    eng::vec4 baseColor{1, 1, 1, 1};
    eng::vec4 pressedColor{0.5f, 0.5f, 0.5f, 1};
    float fadeDuration = 0.1f;

    eng::Handle<eng::Image> image;
    eng::vec4 lastTargetColor{1}, targetColor{1};
    float fadeStartTime = 0;  // real time
    OnFingerDown onFingerDown, onFingerUp;
    bool pressed = false;
    std::vector<int> fingerIds;  // in the order they went down
    eng::Handle<eng::RectTransform> rectTransform;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnGUI() override;
};

}  // namespace GameUI
