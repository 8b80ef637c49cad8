/*
 * Fills the details screen from GlobalData::currentJob, so the current job must be set before the
 * screen opens. The start parameter carries no job data, just the return and accept callbacks and
 * the button's visibility. An accept click goes from the button to the connector's onAccept, which
 * StartState copies from the parameter.
 */
#include "game/screens/jobs/JobDetailsState.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/economy/GlobalData.h"
#include "game/screens/jobs/ChooseJobState.h"
#include "game/screens/jobs/ShowPicture.h"
#include "game/utils/LocalTime.h"

void JobDetailsStateConnector::Awake() {
    // The listener reads onAccept at the click, not here, so StartState may assign it later; while
    // it is empty a click does nothing.
    if (auto* b = acceptButton.Get())
        b->onClick.Add([this] {
            if (onAccept) onAccept();
        });
}

void JobDetailsStateConnector::ApplyJob(const Gameplay::Picture& photo, float time, int rew,
                                        const std::string& desc, const std::string& area) {
    ShowPicture(customerPhoto.Get(), photo);
    if (auto* t = timeLimit.Get()) t->SetText(LocalTime::TimeToString(time));
    if (auto* t = reward.Get()) t->SetText(std::to_string(rew));
    if (auto* t = description.Get()) t->SetText(desc);
    if (auto* t = areaText.Get()) t->SetText(area);
}

TopBarController::OnReturnTransition JobDetailsState::topBarOnReturnTransition() {
    // A given onReturn runs instead of PopState, so that callback alone decides whether this
    // screen closes.
    return [this] {
        if (startParameter != nullptr && startParameter->onReturn)
            startParameter->onReturn();
        else
            machine()->PopState();
    };
}

void JobDetailsState::StartState(StartParameterPtr parameter) {
    startParameter = StartParameterAs<JobDetailsStateStartParameter>(parameter);
    // Checked before the base start, so a wrong or absent parameter throws while the shared top
    // bar and background are still untouched.
    if (startParameter == nullptr)
        throw std::invalid_argument("JobDetailsState needs a JobDetailsStateStartParameter");
    BaseUIState::StartState(parameter);
    JobDetailsStateConnector* ui = connector();
    ui->onAccept = startParameter->onAccept;
    if (!Gameplay::GlobalData::currentJob)
        throw std::logic_error("JobDetailsState shows the current job, and there is none");
    const Gameplay::Job& job = *Gameplay::GlobalData::currentJob;
    ui->ApplyJob(job.customerPhoto, job.timeLimitInSeconds, job.reward, job.description,
                 ChooseJobState::AreaName(job));
    if (auto* b = ui->acceptButton.Get()) b->gameObject()->SetActive(startParameter->showAcceptButton);
}
