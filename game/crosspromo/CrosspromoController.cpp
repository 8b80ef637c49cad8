/*
 * Brings together an icon request and a downloaded campaign, whichever comes first. A request that
 * finds a campaign starts at once; otherwise it waits in runningInstance until
 * OnDefinitionDownloaded starts it. Expiry, closing, a tap and a newer request all end in
 * DisposeRunningInstance, which also uses up the campaign and fetches another. At most one
 * instance and one download exist at a time.
 */
#include "game/crosspromo/CrosspromoController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/crosspromo/UIUtils.h"

namespace KorCommon::Crosspromo {

// Chosen anew for each request, so a changed URL field takes effect with the next connection.
std::string CrosspromoController::crosspromoUrl() const {
    return eng::Device::isDevelopmentBuild() ? devCrosspromoURL : prodCrosspromoURL;
}

void CrosspromoController::TryToShowIcon(const eng::RectTransform* pivotRectTransform, bool xButtonEnabled,
                                         const std::string& headerText, std::function<void()> onShow,
                                         std::function<void()> onClick) {
    if (pivotRectTransform == nullptr) {
        eng::Log::Warning("Tried to show crosspromo on null pivot transform!");
        return;
    }
    TryToShowIcon(pivotRectTransform->GetComponentInParent<eng::Canvas>(),
                  UIUtils::GetPercentPosOnScreen(*pivotRectTransform), xButtonEnabled, headerText,
                  std::move(onShow), std::move(onClick));
}

void CrosspromoController::TryToShowIcon(eng::Canvas* canvas, eng::vec2 percentPosOnScreen,
                                         bool xButtonEnabled, const std::string& headerText,
                                         std::function<void()> onShow, std::function<void()> onClick) {
    if (playerId.empty() || gamename.empty())
        eng::Log::Warning("Cannot show crosspromo before setting up Crosspromo Controller!");
    // Dropping the previous request also forgets its campaign and asks for a fresh one.
    DisposeRunningInstance();
    // This does nothing when there is no earlier instance, so a campaign that was downloaded ahead
    // of time survives and is used below.
    runningInstance =
        std::make_unique<RunningCrosspromoInstance>(canvas, percentPosOnScreen, headerText, xButtonEnabled,
                                                    std::move(onShow), [this, onClick = std::move(onClick)] {
                                                        // Disposing comes before the caller's onClick. That
                                                        // works because the instance owning this lambda and
                                                        // its captures is freed only a frame later.
                                                        CrosspromoClicked();
                                                        if (onClick) onClick();
                                                    });
    if (definition)
        runningInstance->StartWithDefinition(*definition, [this] { DisposeRunningInstance(); });
    else
        AskServerForDefinition();
}

// Does nothing without an instance, so a second call for the same icon neither drops the new
// campaign nor sends another request.
void CrosspromoController::DisposeRunningInstance() {
    if (!runningInstance) return;
    runningInstance->RemoveIcon();
    definition.reset();
    // Callbacks of the instance may be running right now (a tap disposes it): free it after this pass.
    auto* finished = runningInstance.release();
    // The pointer is passed as a parameter because parameters are kept in the coroutine's frame,
    // while the lambda object itself is gone after this statement.
    StartCoroutine([](RunningCrosspromoInstance* done) -> eng::Task {
        std::unique_ptr<RunningCrosspromoInstance> owner(done);
        co_await eng::NextFrame{};
    }(finished));
    AskServerForDefinition();
}

void CrosspromoController::CrosspromoClicked() {
    // While one click report is still out, a further tap is not reported, but its icon is removed
    // all the same.
    if (!connectionClick || !connectionClick->running) {
        connectionClick = std::make_shared<CrosspromoConnectionClick>(gamename, crosspromoUrl(), playerId);
        StartCoroutine(connectionClick->Run());
    }
    DisposeRunningInstance();
}

// Only hides or shows the icon; a hidden one still expires through OnGUI.
void CrosspromoController::EnableGameobject(bool enable) {
    if (!runningInstance) return;
    if (auto* icon = runningInstance->iconCreator.spawnedIconGO.Get()) icon->SetActive(enable);
}

void CrosspromoController::AskServerForDefinition() {
    if (connectionDownload && connectionDownload->running) return;
    connectionDownload = std::make_shared<CrosspromoConnectionDownload>(gamename, crosspromoUrl(), playerId);
    StartCoroutine(
        connectionDownload->Run([this](CrosspromoDefinition d) { OnDefinitionDownloaded(std::move(d)); }));
}

void CrosspromoController::OnDefinitionDownloaded(CrosspromoDefinition downloaded) {
    eng::Log::Info("Crosspromo definition: " + downloaded.ToString());
    // Kept even if no icon is waiting, so that the next TryToShowIcon can start without asking the
    // server.
    definition = std::move(downloaded);
    if (instanceWaitingToBeStarted())
        runningInstance->StartWithDefinition(*definition, [this] { DisposeRunningInstance(); });
}

void CrosspromoController::OnGUI() {
    // disposeTime is compared only once the instance has started; a request still waiting for its
    // campaign does not expire here.
    if (instanceWaitingToBeDisposed() &&
        eng::Time::realtimeSinceStartupAsDouble() >= runningInstance->disposeTime)
        DisposeRunningInstance();
}

}  // namespace KorCommon::Crosspromo
