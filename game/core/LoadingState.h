#pragma once
// The first screen after start-up: shown until an ad network reports ads, or 15 s of real time.
#include "game/core/BaseUIState.h"

class LoadingStateConnector : public UIConnector {};

class LoadingState : public BaseUIState<LoadingStateConnector> {
public:
    static constexpr double tooMuchTimeOnAdsDownload = 15.0;

    bool canShowBanner() const override { return false; }
    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;

private:
    double endTime = 0;
};
