#pragma once
// A screen of the game. One instance per screen type lives for the whole run and is reused, so each
// screen resets what it keeps between visits in StartState.
#include "engine/core/Behaviour.h"
#include "game/core/StartParameter.h"

class State : public eng::Behaviour {
public:
    virtual void StartState(StartParameterPtr startParameter) = 0;
    virtual void UpdateState() = 0;
    virtual void FreezeState() = 0;
    virtual void UnfreezeState() = 0;
    virtual void FinishState() = 0;
};
