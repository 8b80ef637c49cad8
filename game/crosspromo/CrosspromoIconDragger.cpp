/*
 * Moves the icon by its anchors, which hold its position as fractions of the screen. The pointer
 * events record which finger is down and when, and OnGUI turns that into small steps towards the
 * finger or back to basePercentPos. Whether a press was a tap is decided in OnGUI and acted on in
 * OnPointerUp.
 */
#include "game/crosspromo/CrosspromoIconDragger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Animator.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace KorCommon::Crosspromo {

eng::RectTransform* CrosspromoIconDragger::rect() const {
    return dynamic_cast<eng::RectTransform*>(transform());
}

eng::Animator* CrosspromoIconDragger::animator() const {
    return GetComponent<eng::Animator>();
}

void CrosspromoIconDragger::Start() {
    // The home position is read from the anchors, so the icon must have been placed before Start
    // runs.
    if (auto* r = rect()) basePercentPos = r->anchorMin();
    destPercentPos = basePercentPos;
    fingerId = -1;
    pointerDown = false;
}

void CrosspromoIconDragger::OnPointerDown(eng::PointerEventData& e) {
    auto* r = rect();
    if (r == nullptr) return;
    if (r->childCount() > 0) {
        // A press beyond the picture's upper-right corner (where the close button sits) is not ours.
        if (auto* child = dynamic_cast<eng::RectTransform*>(r->GetChild(0))) {
            const eng::vec2 local = child->ScreenToLocal(e.position);
            const eng::vec2 corner = child->rect().max();
            // Both coordinates must lie beyond the corner: with a corner at (50, 50), a press at
            // (60, 60) is left alone but one at (60, 10) is taken.
            if (local.x > corner.x && local.y > corner.y) return;
        }
    }
    fingerId = e.pointerId;
    pointerDown = true;
    downTime = lastUpdateTime = eng::Time::realtimeSinceStartup();
    if (auto* a = animator(); a != nullptr && a->HasParameter("hold")) a->SetBool("hold", true);
    treatLikeAClick = true;
    destPercentPos = r->anchorMin();
}

void CrosspromoIconDragger::OnPointerUp(eng::PointerEventData& e) {
    // Other fingers are ignored; only the one that began the press can end it.
    if (!pointerDown || e.pointerId != fingerId) return;
    pointerDown = false;
    fingerId = -1;
    upTime = eng::Time::realtimeSinceStartup();
    auto* a = animator();
    if (treatLikeAClick) {
        if (a != nullptr && a->HasParameter("open")) a->SetTrigger("open");
        StartCoroutine(ClickLater());
    } else if (a != nullptr && a->HasParameter("hold")) {
        a->SetBool("hold", false);
    }
}

eng::Task CrosspromoIconDragger::ClickLater() {
    co_await eng::WaitRealSeconds{CLICK_CALLBACK_DELAY};
    if (onClick) onClick();
}

void CrosspromoIconDragger::OnGUI() {
    auto* r = rect();
    if (r == nullptr) return;
    const float now = eng::Time::realtimeSinceStartup();
    if (pointerDown) {
        // Once false it stays false for this press. The time limit ends the tap only; the icon
        // follows the finger from the start.
        treatLikeAClick = treatLikeAClick && now - downTime < MOVE_AFTER_DURATION;
        // Without a matching touch the target is the icon's own place, so it stays put.
        destPercentPos = r->anchorMin();
        for (const auto& touch : eng::Input::touches()) {
            if (touch.fingerId != fingerId) continue;
            destPercentPos = {touch.position.x / static_cast<float>(eng::Screen::width()),
                              touch.position.y / static_cast<float>(eng::Screen::height())};
        }
    }
    if (now - lastUpdateTime < MOVE_UPDATE_INTERVALS) return;
    lastUpdateTime = now;
    const eng::vec2 anchor = r->anchorMin();
    // For a second after release the icon still heads for the last finger position, then turns
    // back. The initial upTime of -1000 keeps a new icon out of this phase.
    const bool following = pointerDown || now - upTime < RETURN_AFTER_DURATION;
    const eng::vec2 target = following ? destPercentPos : basePercentPos;
    const float factor = following ? SMOOTH_MOVE_FACTOR : SMOOTH_RETURN_FACTOR;
    // Each step covers a fixed share of the remaining gap: from 0.2 towards 1.0 with factor 0.15
    // gives 0.32, then 0.422.
    const eng::vec2 next = anchor + (target - anchor) * factor;
    r->SetAnchors(next, next);
}

}  // namespace KorCommon::Crosspromo
