#pragma once
// One request to show the icon: where (canvas and screen fractions), with which header and close
// button, and what to call when it is shown and tapped. It starts once a campaign is at hand and
// expires after the campaign's duration.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "game/crosspromo/CrosspromoDefinition.h"
#include "game/crosspromo/CrosspromoIconCreator.h"

namespace KorCommon::Crosspromo {

class RunningCrosspromoInstance {
public:
    RunningCrosspromoInstance(eng::Canvas* canvas, eng::vec2 percentPosOnScreen, std::string headerText,
                              bool xButtonEnabled, std::function<void()> onShow,
                              std::function<void()> onClick)
        : canvas(canvas),
          percentPosOnScreen(percentPosOnScreen),
          headerText(std::move(headerText)),
          xButtonEnabled(xButtonEnabled),
          onShow(std::move(onShow)),
          onClick(std::move(onClick)) {}

    // Shows the icon for the definition's duration; onClose is the close button's action.
    void StartWithDefinition(const CrosspromoDefinition& definition, std::function<void()> onClose);
    // The tap: the click callback first, then the campaign's link in the browser.
    void OnCrosspromoClick();
    void RemoveIcon() { iconCreator.DestroyIcon(); }
    // "http://" links are opened as "https://"; links without a scheme get "https://".
    static std::string NormalizeClickUrl(const std::string& url);

    eng::Handle<eng::Canvas> canvas;
    eng::vec2 percentPosOnScreen;
    std::string headerText;
    bool xButtonEnabled = false;
    std::function<void()> onShow;
    std::function<void()> onClick;
    CrosspromoDefinition definition;
    double disposeTime = 0;  // real time since start-up
    CrosspromoIconCreator iconCreator;
    bool started = false;
};

}  // namespace KorCommon::Crosspromo
