/*
 * Carries one icon request from the arrival of its campaign to the player's tap.
 * StartWithDefinition keeps the campaign, sets the deadline and has the icon built; the tap comes
 * back through a lambda to OnCrosspromoClick, which opens the normalised link.
 */
#include "game/crosspromo/RunningCrosspromoInstance.h"

#include "engine/core/Time.h"
#include "engine/platform/Device.h"

namespace KorCommon::Crosspromo {

void RunningCrosspromoInstance::StartWithDefinition(const CrosspromoDefinition& newDefinition,
                                                    std::function<void()> onClose) {
    definition = newDefinition;
    disposeTime = eng::Time::realtimeSinceStartupAsDouble() + definition.duration;
    // The tap lambda captures this instance by address, so the instance must neither move nor die
    // while the icon can still be tapped.
    iconCreator.CreateIcon(
        canvas.Get(), percentPosOnScreen, definition.texture, headerText, xButtonEnabled,
        [this] { OnCrosspromoClick(); }, std::move(onClose));
    started = true;
    if (onShow) onShow();
}

std::string RunningCrosspromoInstance::NormalizeClickUrl(const std::string& url) {
    const bool plain = url.find("http://") != std::string::npos;
    const bool secure = url.find("https://") != std::string::npos;
    if (!plain && !secure) return "https://" + url;
    if (plain && !secure) {
        std::string out = url;
        for (auto at = out.find("http://"); at != std::string::npos; at = out.find("http://", at + 8))
            out.replace(at, 7, "https://");
        return out;
    }
    return url;
}

void RunningCrosspromoInstance::OnCrosspromoClick() {
    // The click callback disposes this instance; keep what is needed after it.
    const std::string url = NormalizeClickUrl(definition.clickUrl);
    // Calling a local copy keeps the callable alive even if the callback destroys the member it
    // came from.
    auto click = onClick;
    if (click) click();
    eng::Device::OpenURL(url);  // opens http and https addresses only
}

}  // namespace KorCommon::Crosspromo
