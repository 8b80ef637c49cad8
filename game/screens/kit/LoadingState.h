#pragma once
// The first screen after start-up: shown until an ad network reports ads, or 15 s of real time.
#include "engine/core/Handle.h"
#include "game/screens/kit/BaseUIState.h"
#include "game/ui/widgets/ProgressBar.h"

class LoadingStateConnector : public UIConnector {
public:
    eng::Handle<GameUI::ProgressBar> progressBar;
};

class LoadingState : public BaseUIState<LoadingStateConnector> {
public:
    static constexpr double tooMuchTimeOnAdsDownload = 15.0;

    bool canShowBanner() const override { return false; }
    bool canShowToolAnnouncement() const override { return false; }
    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;

private:
    double endTime = 0;
};
