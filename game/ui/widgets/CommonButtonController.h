#pragma once
// The press effect of ordinary buttons: a small scale change while pressed and a click sound.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"

namespace GameUI {

class CommonButtonController : public eng::Behaviour,
                               public eng::IPointerDownHandler,
                               public eng::IPointerUpHandler {
public:
    bool scaleDownInsteadOfUp = false;
    bool useAudio = true;
    float scaleChangeOnDown = 0.1f;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

protected:
    void Awake() override;
    virtual void PlayClick();

private:
    eng::vec3 baseScale{1};
    eng::Handle<eng::Button> button;
};

}  // namespace GameUI

namespace Common::GameUI {

class CommonButtonController : public ::GameUI::CommonButtonController {
protected:
    void PlayClick() override;
};

}  // namespace Common::GameUI
