/*
 * Splits the score screen into a start parameter with the end time and the route, a connector with
 * the widgets and click callbacks, and the state that joins them. Calculate is static and touches
 * no widget, so the scoring rule works without the screen.
 */
#pragma once
// The score of a finished job: the whole seconds left plus 30 points per slot of depth, counted up.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/kit/BaseUIState.h"
#include "game/ui/widgets/AnimatedTextCounter.h"

class ScoreStateStartParameter : public StartParameter {
public:
    // Must be on the same clock as the job's jobsStartTime, since Calculate subtracts one from the
    // other.
    float endTime = 0;
    bool goToTutorialSuccess = false;
};

class ScoreStateConnector : public UIConnector {
public:
    eng::Handle<eng::Button> rankingButton;
    eng::Handle<eng::Button> okButton;
    eng::Handle<GameUI::AnimatedTextCounter> points;
    eng::Handle<eng::Text> diffPoints;
    eng::Handle<eng::Text> timeLeftPoints;
    std::function<void()> onRankingButton;
    std::function<void()> onOkButton;

protected:
    void Awake() override;
};

class ScoreState : public BaseUIState<ScoreStateConnector> {
public:
    static constexpr int DIFFICULTY_SCORE_MULTI = 30;
    // At 1 point per second, one slot of depth is worth as much as 30 seconds left.
    static constexpr int TIME_SCORE_MULTI = 1;

    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return true; }

    void StartState(StartParameterPtr parameter) override;

    struct Score {
        int timeLeft;
        int difficultyPoints;
        int total;
    };
    // Time left is truncated toward zero to whole seconds.
    static Score Calculate(float timeLimitInSeconds, float jobsStartTime, float endTime, int depthSummarized);

private:
    void OnAccept();

    // Kept for OnAccept, which reads the route on a later click; it may be null.
    std::shared_ptr<ScoreStateStartParameter> startParameter;
};
