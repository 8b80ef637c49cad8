/*
 * Offers a list of jobs and carries the chosen one into the workshop. InitAll runs on every start
 * and every return, taking the offers from GlobalData, releasing locks that no longer apply and
 * rebuilding the rows. A row knows its job only by index, which comes back through the connector's
 * callbacks to OnReview or OnLockedJob. The job is passed on as GlobalData::currentJob, shared
 * with the list, and OnAcceptJob stamps its start time before the repair overview loads.
 */
#include "game/screens/jobs/ChooseJobState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/LoadAsync.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsGenerator.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/Tool.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/NameTranslations.h"
#include "game/localization/StringTransformations.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/jobs/JobDetailsState.h"
#include "game/screens/jobs/JobListItem.h"
#include "game/screens/jobs/ShowPicture.h"
#include "game/screens/kit/LoadLevelState.h"
#include "game/screens/workshop/OrderToolState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/utils/LocalTime.h"

using Gameplay::GlobalData;
using Gameplay::Job;

// Walks a copy of the child list, because DestroyImmediate takes objects out of the real one.
void ChooseJobStateConnector::ClearList() {
    auto* parent = listParent.Get();
    if (parent == nullptr) return;
    std::vector<eng::GameObject*> children;
    for (auto* child : parent->children()) children.push_back(child->gameObject());
    for (auto* child : children) eng::Object::DestroyImmediate(child);
}

// Fills one row and ties its button to the index. The index must be the job's position in the
// state's list, since that is how OnReview finds the job again.
JobListItem* ChooseJobStateConnector::AddJob(int index, const Gameplay::Picture& photo,
                                             const std::string& area,
                                             Gameplay::Mechanic::Difficulties difficulty,
                                             Gameplay::Mechanic::Rarity rarity, float timeSeconds, int reward,
                                             bool locked) {
    eng::GameObject* copy = jobListItem->Instantiate(listParent.Get());
    copy->SetName("JobListItem" + std::to_string(index));
    auto* item = copy->GetComponent<JobListItem>();
    ShowPicture(item->carPhoto.Get(), photo);
    if (auto* f = item->fixArea.Get()) {
        // The area lands inside a sentence from the item's own text, so it is lowered first:
        // "Front" goes in for "{0}" as "front". A text without the placeholder is left alone.
        std::string lower = Common::Localization::StringTransformations::ToLower(area);
        f->AddVisitor([lower](const std::string& text) {
            std::string out = text;
            if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, lower);
            return out;
        });
    }
    if (auto* t = item->timeLimit.Get()) t->SetText(LocalTime::TimeToString(timeSeconds));
    if (auto* r = item->reward.Get()) r->SetText(std::to_string(reward));
    item->SetLocked(locked);
    item->SetDifficulty(difficulty);
    item->SetRarity(rarity);
    // Whether a row opens the review or the tool order is fixed when it is built. A job unlocked
    // afterwards needs a new row, which InitAll provides.
    if (auto* b = item->reviewButton.Get())
        b->onClick.Add([this, index, locked] {
            auto& callback = locked ? onLockedJobButton : onReviewButton;
            if (callback) callback(index);
        });
    return item;
}

TopBarController::OnReturnTransition ChooseJobState::topBarOnReturnTransition() {
    return [] {
        machine()->PopState();
        machine()->SetState<GarageState>();
    };
}

void ChooseJobState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    InitAll();
}

// A tool may have been ordered on the screen above, so the locks are worked out again and the rows
// rebuilt.
void ChooseJobState::UnfreezeState() {
    BaseUIState::UnfreezeState();
    InitAll();
}

// The order matters: offers must exist before their locks are updated, and the locks must be
// updated before the rows are built. The copied list shares the Job objects with GlobalData but
// keeps its own order and length for the row indexes.
void ChooseJobState::InitAll() {
    ChooseJobStateConnector* ui = connector();
    if (ui == nullptr) return;
    ui->ClearList();
    GetJobList();
    UnlockAvaibleJobs();
    jobs = GlobalData::generatedJobs;
    ui->onReviewButton = [this](int i) { OnReview(i); };
    ui->onLockedJobButton = [this](int i) { OnLockedJob(i); };
    InitConnectorWithJobs(jobs);
}

// Existing offers are returned as they are, so leaving and reopening the list does not draw new
// jobs. SuccessState empties the list to ask for new ones. How many are drawn depends on the jobs
// done, or is 1 without a balance module.
std::vector<std::shared_ptr<Job>>& ChooseJobState::GetJobList() {
    if (!GlobalData::generatedJobs.empty()) return GlobalData::generatedJobs;
    auto* model = Common::Managers::Manager::Get<Common::Managers::ModelManager>();
    int count = model != nullptr && model->jobsBalance != nullptr
                    ? model->jobsBalance->JobsToChooseCount(Gameplay::GlobalData::jobsDone())
                    : 1;
    // Shared ownership lets currentJob keep its job after the list of offers is cleared.
    std::vector<std::shared_ptr<Job>> offers;
    for (Job& job : Gameplay::JobsGenerator::GenerateOffers(count))
        offers.push_back(std::make_shared<Job>(std::move(job)));
    GlobalData::generatedJobs = std::move(offers);
    return GlobalData::generatedJobs;
}

// Locks are only ever released here; an unlocked job is not locked again.
void ChooseJobState::UnlockAvaibleJobs() {
    for (auto& job : GlobalData::generatedJobs)
        if (job->locked && !IsLocked(*job)) job->locked = false;
}

// One broken part from a locked group locks the whole job. A job with no broken parts is open, and
// so is every job when there is no upgrades config.
bool ChooseJobState::IsLocked(const Job& job) {
    auto* upgrades = Gameplay::GameConfig::upgradesConfig.Get();
    if (upgrades == nullptr) return false;
    return std::any_of(
        job.brokenCarParts.begin(), job.brokenCarParts.end(),
        [&](const Gameplay::BrokenPart& part) { return !upgrades->IsPartUnlocked(part.groupName); });
}

// Scales the difficulty to a share of the highest one before it is sorted into a level: 3 with a
// cap of 4 gives 0.75. A cap of zero or less counts as the full 1.0, which also avoids dividing by
// zero.
Gameplay::Mechanic::Difficulties ChooseJobState::CalculateDifficulty(float difficulty) {
    auto* upgrades = Gameplay::GameConfig::upgradesConfig.Get();
    float cap = upgrades != nullptr ? upgrades->GetMaxDifficulty() : 1.0f;
    return Gameplay::CatalogueTools::ToEnum(cap > 0 ? difficulty / cap : 1.0f);
}

// The rarity goes in unscaled, unlike the difficulty. The level's number is then reused as a
// Rarity, so the values of the two enums must stay in step.
Gameplay::Mechanic::Rarity ChooseJobState::CalculateRarity(float rarity) {
    return static_cast<Gameplay::Mechanic::Rarity>(
        static_cast<int>(Gameplay::CatalogueTools::ToEnum(rarity)));
}

// Without a parts config the area is an empty string and the row is still made.
std::string ChooseJobState::AreaName(const Job& job) {
    auto* parts = Gameplay::GameConfig::partsConfig.Get();
    if (parts == nullptr) return {};
    return Common::Localization::StringTransformations::FirstLetterUpper(
        NameTranslations::GetCustomNameFromTranslations(parts->GetPartGroupName(job.partGroupType)));
}

// Rows are added in list order, so row 0 stands for the first job. Skipping or sorting here would
// make the buttons open the wrong job.
void ChooseJobState::InitConnectorWithJobs(const std::vector<std::shared_ptr<Job>>& list) {
    ChooseJobStateConnector* ui = connector();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Job& job = *list[i];
        ui->AddJob(static_cast<int>(i), job.colorVariation.icon, AreaName(job),
                   CalculateDifficulty(job.difficulty), CalculateRarity(job.rarity), job.timeLimitInSeconds,
                   job.reward, job.locked);
    }
}

// An index outside the list is ignored, which leaves the current job unchanged.
void ChooseJobState::OnReview(int index) {
    if (index < 0 || index >= static_cast<int>(jobs.size())) return;
    GlobalData::currentJob = jobs[static_cast<std::size_t>(index)];
    // The car is stored as its position in the config, so the third car becomes 2. A car that is
    // not listed leaves the current car as it was.
    if (auto* config = Gameplay::GameConfig::instance.Get()) {
        auto& cars = config->cars;
        auto it = std::find(cars.begin(), cars.end(), GlobalData::currentJob->car);
        if (it != cars.end()) GlobalData::SetCurrentCar(static_cast<int>(it - cars.begin()));
    }
    auto parameter = std::make_shared<JobDetailsStateStartParameter>();
    parameter->onAccept = [this] { OnAcceptJob(); };
    parameter->onReturn = [] { machine()->PopState(); };
    machine()->PushState<JobDetailsState>(parameter);
}

// The index is not used: whichever locked job is tapped, the player is offered the next tool to
// unlock. When none is left the tap does nothing.
void ChooseJobState::OnLockedJob(int) {
    auto* upgrades = Gameplay::GameConfig::upgradesConfig.Get();
    Gameplay::Tool* next = upgrades != nullptr ? upgrades->GetNextToUnlockTool() : nullptr;
    if (next == nullptr) return;
    auto parameter = std::make_shared<OrderToolStateStartParameter>();
    parameter->tool = next;
    machine()->PushState<OrderToolState>(parameter);
}

void ChooseJobState::OnAcceptJob() {
    // currentJob was set by OnReview, and since it is shared the start time also reaches the entry
    // in generatedJobs.
    if (GlobalData::currentJob) GlobalData::currentJob->jobsStartTime = eng::Time::time();
    machine()->PopStatesUntil<GarageState>();
    machine()->PopState();
    // The garage camera's copy lives in the scene cleared here, so the hub makes another when the
    // player returns.
    EndGameplay::ClearInitialScene();
    // Behind the loading screen, the workshop's repair overview.
    LoadAsync::get()->Load<RepairCarOverviewState>();
}
