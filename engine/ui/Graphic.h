#pragma once
// Base of everything a canvas draws: a colour, whether it catches touches, and the geometry it adds
// to its canvas's mesh each frame. The canvas fills in the inherited group alpha, the clip rectangle
// and the canvas scale before asking for geometry.
#include "engine/core/Behaviour.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The canvas that drew this graphic last, or null before its first layout.
    Canvas* canvas() const { return owningCanvas; }

    // A colour multiplied over `color` (a button's tint), faded over `duration` seconds of real time.
    void CrossFadeColor(vec4 target, float duration, bool instant = false);
    vec4 tintColor() const;
    // Colour with tint and group alpha applied, as drawn.
    vec4 drawnColor() const;

    // Whether a screen point falls on this graphic (its rectangle, inside its clip).
    virtual bool Raycast(vec2 screenPoint) const;
    // Adds this graphic's quads (in screen pixels) to the mesh.
    virtual void Populate(UiMesh& mesh) = 0;

    // Set by the canvas's layout pass.
    struct DrawState {
        Canvas* canvas = nullptr;
        float groupAlpha = 1;
        bool hasClip = false;
        UiRect clip;
        float scaleFactor = 1;
        float referencePixelsPerUnit = 100;
    };
    void SetDrawState(const DrawState& s);
    const DrawState& drawState() const { return state; }
    const UiRect* clipRect() const { return state.hasClip ? &state.clip : nullptr; }

private:
    DrawState state;
    Canvas* owningCanvas = nullptr;
    vec4 tintFrom{1}, tintTo{1};
    double tintStart = 0;
    float tintDuration = 0;
};

}  // namespace eng
