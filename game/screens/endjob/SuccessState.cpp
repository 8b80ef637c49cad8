#include "game/screens/endjob/SuccessState.h"

#include "engine/core/Time.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsConfig.h"
#include "game/platform/ADManager.h"
#include "game/screens/endjob/ScoreState.h"
#include "game/screens/jobs/ShowPicture.h"
#include "game/utils/TimeScaleHelper.h"

using Gameplay::GlobalData;

void EndOfJobConnector::Awake() {
    if (auto* b = acceptButton.Get())
        b->onClick.Add([this] {
            if (onAcceptButton) onAcceptButton();
        });
}

void SuccessStateConnector::OnEnable() {
    GameFramework::ADManager::ShowWhiteAd();
}

void SuccessState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    startParameter = StartParameterAs<SuccessStateStartParameter>(parameter);
    endedAt = eng::Time::time();
    TimeScaleHelper::SetTimeScale(0);
    // Paid before the player taps anything: leaving the game here keeps the reward.
    const Gameplay::Job job = GlobalData::currentJob ? *GlobalData::currentJob : Gameplay::Job{};
    GlobalData::AddCoins(job.reward);
    GlobalData::SetJobsDone(GlobalData::jobsDone() + 1);
    GlobalData::generatedJobs.clear();
    SuccessStateConnector* ui = connector();
    ShowPicture(ui->customerPhoto.Get(), job.customerPhoto);
    if (auto* jobs = Gameplay::GameConfig::jobsConfig.Get())
        if (const std::string* text = Gameplay::CatalogueTools::Random(jobs->jobSuccessTexts()))
            if (auto* d = ui->description.Get()) d->SetText(*text);
    ui->onAcceptButton = [this] { OnAccept(); };
}

void SuccessState::OnAccept() {
    auto parameter = std::make_shared<ScoreStateStartParameter>();
    parameter->endTime = endedAt;
    parameter->goToTutorialSuccess = startParameter != nullptr && startParameter->goToTutorialSuccess;
    machine()->SetState<ScoreState>(parameter);
}
