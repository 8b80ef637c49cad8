/*
 * Converts between pixel rectangles and screen fractions for placing the icon. Both FitOnScreen
 * forms only choose the border rectangle and leave the search to moveTillItFits, which places,
 * lays out, measures and corrects in a loop.
 */
#include "game/crosspromo/UIUtils.h"

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace KorCommon::Crosspromo {

namespace {
// The new anchors must be laid out before the rectangle is measured. An element outside a canvas
// gets no layout here.
void Relayout(eng::RectTransform& rectTransform) {
    if (auto* canvas = rectTransform.GetComponentInParent<eng::Canvas>()) canvas->UpdateLayout();
}
}  // namespace

eng::vec2 UIUtils::GetPercentPosOnScreen(const eng::RectTransform& rectTransform) {
    // A centre at pixel 960 on a screen 1920 wide gives 0.5.
    const eng::UiRect r = rectTransform.screenRect();
    const eng::vec2 centre = r.center();
    return {centre.x / static_cast<float>(eng::Screen::width()),
            centre.y / static_cast<float>(eng::Screen::height())};
}

void UIUtils::FitOnScreen(eng::RectTransform& rectTransform, eng::vec2 percentPos, int maxFitTries,
                          float step) {
    const eng::UiRect screen{0, 0, static_cast<float>(eng::Screen::width()),
                             static_cast<float>(eng::Screen::height())};
    moveTillItFits(rectTransform, screen, percentPos, maxFitTries, step);
}

void UIUtils::FitOnScreen(eng::RectTransform& rectTransform, const eng::RectTransform& screenTransform,
                          eng::vec2 percentPos, int maxFitTries, float step) {
    moveTillItFits(rectTransform, screenTransform.screenRect(), percentPos, maxFitTries, step);
}

void UIUtils::moveTillItFits(eng::RectTransform& rectTransform, const eng::UiRect& borders,
                             eng::vec2 percentPos, int maxFitTries, float step) {
    // Each pass makes at most one correction, and the next pass applies it. With a step of 0.01,
    // an element that starts at 0.98 and fits at 0.95 returns on the fourth pass. One too large
    // for the borders cannot fit, so the try limit ends the loop and leaves it at the last
    // position tried.
    for (int i = 0; i < maxFitTries; ++i) {
        rectTransform.SetAnchors(percentPos, percentPos);
        rectTransform.SetAnchoredPosition({0, 0});
        Relayout(rectTransform);
        const eng::UiRect r = rectTransform.screenRect();
        // Touching the lower borders counts as fitting, but touching the upper ones does not. The
        // x minimum is settled first, then the y minimum, then the two maxima.
        if (r.xMin() < borders.xMin())
            percentPos.x += step;
        else if (r.yMin() < borders.yMin())
            percentPos.y += step;
        else if (r.xMax() >= borders.xMax())
            percentPos.x -= step;
        else if (r.yMax() >= borders.yMax())
            percentPos.y -= step;
        else
            return;
    }
}

}  // namespace KorCommon::Crosspromo
