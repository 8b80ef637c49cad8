#pragma once
// The cross-promotion kit's one controller: holds the downloaded campaign and the current icon
// request, asks the server for a campaign when a request finds none, starts the icon when the campaign
// arrives, removes it when it expires, is closed or tapped, and then asks the server for the next one.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/core/KorBehaviourSingleton.h"
#include "game/crosspromo/CrosspromoConnection.h"
#include "game/crosspromo/CrosspromoDefinition.h"
#include "game/crosspromo/RunningCrosspromoInstance.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace KorCommon::Crosspromo {

class CrosspromoController : public KorCommon::BehaviourSingleton<CrosspromoController> {
public:
    std::string gamename;
    std::string playerId;
    std::string devCrosspromoURL;
    std::string prodCrosspromoURL;
    std::string crosspromoUrl() const;

    void Init() { definition.reset(); }
    void TryToShowIcon(const eng::RectTransform* pivotRectTransform, bool xButtonEnabled,
                       const std::string& headerText = "", std::function<void()> onShow = {},
                       std::function<void()> onClick = {});
    void TryToShowIcon(eng::Canvas* canvas, eng::vec2 percentPosOnScreen, bool xButtonEnabled,
                       const std::string& headerText = "", std::function<void()> onShow = {},
                       std::function<void()> onClick = {});
    // Removes the icon and forgets the campaign, then asks the server for the next one at once.
    void DisposeRunningInstance();
    void CrosspromoClicked();
    void EnableGameobject(bool enable);
    void AskServerForDefinition();
    void OnDefinitionDownloaded(CrosspromoDefinition downloaded);

    bool definitionDownloaded() const { return definition.has_value(); }
    bool instanceWaitingToBeStarted() const { return runningInstance && !runningInstance->started; }
    bool instanceWaitingToBeDisposed() const { return runningInstance && runningInstance->started; }
    const std::optional<CrosspromoDefinition>& currentDefinition() const { return definition; }
    const RunningCrosspromoInstance* currentInstance() const { return runningInstance.get(); }

    std::shared_ptr<CrosspromoConnectionDownload> connectionDownload;
    std::shared_ptr<CrosspromoConnectionClick> connectionClick;

protected:
    void OnGUI() override;

private:
    std::optional<CrosspromoDefinition> definition;
    std::unique_ptr<RunningCrosspromoInstance> runningInstance;
};

}  // namespace KorCommon::Crosspromo
