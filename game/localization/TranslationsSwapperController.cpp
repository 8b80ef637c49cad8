/*
 * Turns a key press or a three-finger swipe into a call on the translations manager of the same
 * object. Between updates it keeps the third touch's last position and the id of the finger that
 * has already switched.
 */
#include "game/localization/TranslationsSwapperController.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "game/localization/TranslationsManager.h"

namespace Common::Localization {

namespace {
// Letter keys carry their ASCII code.
constexpr auto KEY_T = static_cast<eng::KeyCode>('t');
}  // namespace

void TranslationsSwapperController::Update() {
    if (!eng::Application::isDevelopmentBuild()) return;
    auto* translations = GetComponent<Common::Managers::TranslationsManager>();
    if (translations == nullptr) return;

    if (eng::Input::GetKeyDown(KEY_T)) {
        // Left Ctrl is tested first and wins when both are held; T alone does nothing.
        if (eng::Input::GetKey(eng::KeyCode::LeftControl))
            translations->DownloadPreviousLanguage();
        else if (eng::Input::GetKey(eng::KeyCode::RightControl))
            translations->DownloadNextLanguage();
    }

    if (eng::Input::touchCount() != 3) {
        thirdTouchPosition.reset();
        lastThirdTouchFingerId = -1;
        return;
    }
    const eng::Touch third = eng::Input::GetTouch(2);
    // One switch per touch: this finger is ignored until the number of touches has been other than
    // three.
    if (third.fingerId == lastThirdTouchFingerId) return;
    if (thirdTouchPosition) {
        // Measured from the previous update, not from the start of the swipe: 100 to 130 gives 30
        // and switches, while three updates of 10 each do not.
        const float moved = third.position.y - thirdTouchPosition->y;
        if (moved < -THIRD_TOUCH_DELTA_TO_APPLY) {
            translations->DownloadPreviousLanguage();
            lastThirdTouchFingerId = third.fingerId;
        } else if (moved > THIRD_TOUCH_DELTA_TO_APPLY) {
            translations->DownloadNextLanguage();
            lastThirdTouchFingerId = third.fingerId;
        }
    }
    thirdTouchPosition = third.position;
}

}  // namespace Common::Localization
