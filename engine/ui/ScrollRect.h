#pragma once
// A scrolling view: dragging anywhere inside moves its content within the viewport, with inertia after
// release and an elastic (or clamped) edge. Buttons inside still click on a tap; a press that becomes a
// drag scrolls instead. Runs on real time, so lists scroll while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second

    RectTransform* content() const { return contentRt.Get(); }
    void SetContent(RectTransform* rt) { contentRt = rt; }
    // The clipping area; its own rectangle when not set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewportRt = rt; }

    vec2 velocity() const { return speed; }
    void SetVelocity(vec2 v) { speed = v; }
    bool isDragging() const { return dragging; }
    // 0..1 per axis: 0 shows the left or bottom end of the content, 1 the right or top end.
    vec2 normalizedPosition();
    void SetNormalizedPosition(vec2 p);
    Event<vec2> onValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // How far content must move (per axis) to be back inside the viewport, for a trial move of delta.
    vec2 CalculateOffset(vec2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void LateUpdate() override;

private:
    void RefreshLayout();
    void SetContentPosition(vec2 p);
    UiRect ContentBounds() const;
    UiRect ViewBounds() const;

    Handle<RectTransform> contentRt;
    Handle<RectTransform> viewportRt;
    vec2 speed{0};
    bool dragging = false;
    vec2 pointerStartLocal{0};
    vec2 contentStart{0};
    vec2 prevPosition{0};
    bool havePrev = false;
};

}  // namespace eng
