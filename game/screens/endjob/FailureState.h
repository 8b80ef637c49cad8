#pragma once
// The failure screen when the job's clock ran out: nothing is paid, the offers are renewed, and the
// player goes back to the garage.
#include "game/core/BaseUIState.h"
#include "game/screens/endjob/SuccessState.h"

class FailureStateConnector : public EndOfJobConnector {};

class FailureState : public BaseUIState<FailureStateConnector> {
public:
    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return true; }

    void StartState(StartParameterPtr parameter) override;
};
