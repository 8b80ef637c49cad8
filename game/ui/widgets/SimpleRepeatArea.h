#pragma once
// An area that is pressed while a finger that entered it is still down (the finger may have gone down
// elsewhere and slid in), with the same colour fade as the repeat button.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

class SimpleRepeatArea : public eng::Behaviour,
                         public eng::IPointerEnterHandler,
                         public eng::IPointerExitHandler {
public:
    eng::vec4 baseColor{1, 1, 1, 1};
    eng::vec4 pressedColor{0.5f, 0.5f, 0.5f, 1};
    float fadeDuration = 0.1f;

    bool pressed = false;
    // -1 when no finger is over the area.
    int fingerId = -1;
    eng::RectTransform* rectTransform() const;

    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnGUI() override;

private:
    void Press();
    void Release();

    eng::Handle<eng::Image> image;
    eng::vec4 lastTargetColor{1, 1, 1, 1};
    eng::vec4 targetColor{1, 1, 1, 1};
    double fadeStartTime = 0;
};

}  // namespace GameUI

namespace Common::GameUI {
class SimpleRepeatArea : public ::GameUI::SimpleRepeatArea {};
}  // namespace Common::GameUI
