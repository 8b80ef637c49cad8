/*
 * Fills the failure screen from the current job and a random configured text, and leaves through
 * EndGameplay when the player accepts. Without a job the photo is left alone, and without a
 * configuration or a text to pick, the description is.
 */
#include "game/screens/endjob/FailureState.h"

#include "game/economy/CatalogueTools.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsConfig.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/jobs/ShowPicture.h"

void FailureState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    FailureStateConnector* ui = connector();
    if (auto& job = Gameplay::GlobalData::currentJob)
        ShowPicture(ui->customerPhoto.Get(), job->customerPhoto);
    if (auto* jobs = Gameplay::GameConfig::jobsConfig.Get())
        if (const std::string* text = Gameplay::CatalogueTools::Random(jobs->jobFailureTexts()))
            if (auto* d = ui->description.Get()) d->SetText(*text);
    ui->onAcceptButton = [] { EndGameplay::GoBackToGarage(); };
    Gameplay::GlobalData::generatedJobs.clear();
}
