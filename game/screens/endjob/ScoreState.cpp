/*
 * Works out a finished job's score and shows its parts and total. StartState takes the end time
 * from its parameter and the other figures from the current job, passes them to Calculate and
 * fills the texts. The OK button then leads to the tutorial's success screen or back to the
 * garage.
 */
#include "game/screens/endjob/ScoreState.h"

#include <string>

#include "game/economy/GlobalData.h"
#include "game/localization/TranslationDefaults.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/endjob/TutorialSuccessState.h"
#include "game/screens/popups/ServiceNotices.h"
#include "game/screens/workshop/WorkshopUi.h"

// The handlers read the function members at click time, so StartState can assign them after this
// has run; until then a click does nothing.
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
    // A limit of 120, a start at 10 and an end at 55.5 leave 74.5, stored as 74. With a depth of 5
    // the bonus is 150 and the total 224. An end past the limit makes the seconds negative, and
    // they lower the total.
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
    // A copy, or a default job when none is current, so the lines below need no null check.
    const Gameplay::Job job =
        Gameplay::GlobalData::currentJob ? *Gameplay::GlobalData::currentJob : Gameplay::Job{};
    float endTime = startParameter != nullptr ? startParameter->endTime : 0;
    Score score = Calculate(job.timeLimitInSeconds, job.jobsStartTime, endTime, job.depthSummarized);
    using Defaults = Common::Localization::TranslationDefaults;
    auto text = [](const Common::Localization::KeyAndDefault& k) {
        return Gameplay::WorkshopUi::WorkshopText(k.key, k.defaultText);
    };
    if (auto* t = ui->timeLeftPoints.Get())
        t->SetText(Gameplay::WorkshopUi::FillPlaceholder(text(Defaults::SCORE_SECONDS), 0,
                                                         std::to_string(score.timeLeft)));
    if (auto* t = ui->diffPoints.Get())
        t->SetText(Gameplay::WorkshopUi::FillPlaceholder(text(Defaults::SCORE_BONUS), 0,
                                                         std::to_string(score.difficultyPoints)));
    if (auto* p = ui->points.Get()) {
        // Set before AnimateTo, so that the count runs with the translated format from its first
        // value.
        p->format = text(Defaults::SCORE_POINTS);
        p->AnimateTo(score.total, false);
    }
}

void ScoreState::OnAccept() {
    // A missing parameter counts as an ordinary job and takes the garage route.
    if (startParameter != nullptr && startParameter->goToTutorialSuccess)
        machine()->SetState<TutorialSuccessState>();
    else
        EndGameplay::GoBackToGarage();
}
