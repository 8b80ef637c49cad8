#pragma once
// A hold area on an image that reports which fingers press it: the drag areas of the cameras, the
// pedals of the test drive and every hold-to-act button. Pressed while any finger that went down on it
// is still down; the image fades to the pressed colour and snaps back on release.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ColorManager.h"

namespace GameUI {

class SimpleRepeatButton : public eng::Behaviour,
                           public eng::IPointerDownHandler,
                           public eng::IPointerUpHandler {
public:
    using OnFingerDown = std::function<void(int fingerId)>;

    eng::vec4 baseColor{1, 1, 1, 1};
    eng::vec4 pressedColor{0.5f, 0.5f, 0.5f, 1};
    float fadeDuration = 0.1f;

    OnFingerDown onFingerDown;
    OnFingerDown onFingerUp;

    // Read by the cameras and controls each frame.
    bool pressed = false;
    // In the order the fingers went down.
    std::vector<int> fingerIds;
    eng::RectTransform* rectTransform() const;
    eng::vec4 targetColor() const { return target; }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnGUI() override;
    // A frozen screen disables its controls: the press is forgotten without reporting a release.
    void OnDisable() override;
    // The colours the button starts from; the common copy may take them from the colour scheme.
    virtual void ResolveColors() {}

    eng::Handle<eng::Image> image;
    eng::vec4 lastTargetColor{1, 1, 1, 1};
    eng::vec4 target{1, 1, 1, 1};
    double fadeStartTime = 0;
};

}  // namespace GameUI

namespace Common::GameUI {

class SimpleRepeatButton : public ::GameUI::SimpleRepeatButton {
public:
    bool useColorManager = false;
    eng::vec4 tintColor{0.5f, 0.5f, 0.5f, 1};
    Common::Managers::ColorManager::ColorCategory colorCategory =
        Common::Managers::ColorManager::ColorCategory::MAIN_COLOR;

protected:
    void ResolveColors() override;
};

}  // namespace Common::GameUI
