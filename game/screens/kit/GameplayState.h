#pragma once
// The base of the screens that run during a job: game time runs, and the job's clock counts down on the
// top bar and fails the job when it runs out.
#include <optional>

#include "game/screens/kit/BaseUIState.h"
#include "game/utils/TimeScaleHelper.h"

template <class T>
class GameplayState : public BaseUIState<T>, public InJobScreen {
public:
    virtual bool canLose() const { return true; }

    void StartState(StartParameterPtr parameter) override {
        BaseUIState<T>::StartState(parameter);
        TimeScaleHelper::SetTimeScale(1);
    }
    void UnfreezeState() override {
        BaseUIState<T>::UnfreezeState();
        TimeScaleHelper::SetTimeScale(1);
    }
    void UpdateState() override {
        BaseUIState<T>::UpdateState();
        if (canLose()) CheckFailure();
    }

private:
    void CheckFailure() {
        const std::optional<float> remaining = this->JobTimeLeft();
        if (!remaining) return;
        if (*remaining < 0) this->FailJob();
        Common::Managers::Manager::Get<Common::Managers::CommonUIManager>()->SetTopBarTimer(*remaining);
    }
};
