#include "game/screens/endjob/ScoreState.h"

#include <string>

#include "game/economy/GlobalData.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/endjob/TutorialSuccessState.h"
#include "game/screens/popups/ServiceNotices.h"

void ScoreStateConnector::Awake() {
    if (auto* b = rankingButton.Get())
        b->onClick.Add([this] {
            if (onRankingButton) onRankingButton();
        });
    if (auto* b = okButton.Get())
        b->onClick.Add([this] {
            if (onOkButton) onOkButton();
        });
}

ScoreState::Score ScoreState::Calculate(float timeLimitInSeconds, float jobsStartTime, float endTime,
                                        int depthSummarized) {
    Score score{};
    score.timeLeft = static_cast<int>(timeLimitInSeconds - (endTime - jobsStartTime));
    score.difficultyPoints = depthSummarized * DIFFICULTY_SCORE_MULTI;
    score.total = score.timeLeft * TIME_SCORE_MULTI + score.difficultyPoints;
    return score;
}

void ScoreState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    startParameter = StartParameterAs<ScoreStateStartParameter>(parameter);
    ScoreStateConnector* ui = connector();
    ui->onOkButton = [this] { OnAccept(); };
    ui->onRankingButton = [] { Common::GameUI::ShowLeaderboardsUnavailable(); };
    const Gameplay::Job job =
        Gameplay::GlobalData::currentJob ? *Gameplay::GlobalData::currentJob : Gameplay::Job{};
    float endTime = startParameter != nullptr ? startParameter->endTime : 0;
    Score score = Calculate(job.timeLimitInSeconds, job.jobsStartTime, endTime, job.depthSummarized);
    if (auto* t = ui->timeLeftPoints.Get()) t->SetText(std::to_string(score.timeLeft));
    // Appended rather than "+" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
    if (auto* t = ui->diffPoints.Get())
        t->SetText(std::string("+").append(std::to_string(score.difficultyPoints)));
    if (auto* p = ui->points.Get()) p->AnimateTo(score.total, false);
}

void ScoreState::OnAccept() {
    if (startParameter != nullptr && startParameter->goToTutorialSuccess)
        machine()->SetState<TutorialSuccessState>();
    else
        EndGameplay::GoBackToGarage();
}
