#pragma once
// The failure screen when the job's clock ran out: nothing is paid, the offers are renewed, and the
// player goes back to the garage.
#include "game/screens/endjob/SuccessState.h"
#include "game/screens/kit/BaseUIState.h"

class FailureStateConnector : public EndOfJobConnector {};

class FailureState : public BaseUIState<FailureStateConnector> {
public:
    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return true; }

    void StartState(StartParameterPtr parameter) override;
};
