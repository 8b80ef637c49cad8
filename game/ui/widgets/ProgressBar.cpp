/*
 * Shows a share by stretching the fill's anchors: 0.25 puts its right edge at a quarter of the
 * parent.
 */
#include "game/ui/widgets/ProgressBar.h"

#include <algorithm>

namespace GameUI {

void ProgressBar::SetProgress(float share) {
    shown = std::clamp(share, 0.0f, 1.0f);
    if (auto* rect = fill.Get()) {
        rect->SetAnchors({0, 0}, {shown, 1});
        // No extra size or offset, so the fill matches its anchors exactly.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
}

}  // namespace GameUI
