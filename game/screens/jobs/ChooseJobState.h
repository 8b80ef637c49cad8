/*
 * Splits the list screen between a connector, which owns the row template and its parent and
 * passes a row's index out through two callbacks, and a state, which holds the offers and handles
 * review, locked offers and accepting. The static functions need no open screen; the details
 * screen, for one, calls AreaName for its own text.
 */
#pragma once
// The job list: the offers of GlobalData (generated on the first visit after a job ended), each opening
// its details, the locked one leading to the order screen of the next tool.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/economy/Job.h"
#include "game/economy/Mechanic.h"
#include "game/economy/Picture.h"
#include "game/screens/kit/BaseUIState.h"

class JobListItem;

class ChooseJobStateConnector : public UIConnector {
public:
    eng::Handle<eng::Transform> listParent;
    eng::TemplatePtr jobListItem;
    // Both callbacks are empty until assigned, and calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(int index)> onReviewButton;
    std::function<void(int index)> onLockedJobButton;

    void ClearList();
    JobListItem* AddJob(int index, const Gameplay::Picture& photo, const std::string& area,
                        Gameplay::Mechanic::Difficulties difficulty, Gameplay::Mechanic::Rarity rarity,
                        float timeSeconds, int reward, bool locked);
};

class ChooseJobState : public BaseUIState<ChooseJobStateConnector> {
public:
    bool hasBackground() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override { return TopBarController::TopBarMode::Back; }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override;

    void StartState(StartParameterPtr parameter) override;
    // BaseUIState's version sets the top bar and background again, so an override has to call it
    // or the look of the screen that was on top stays.
    void UnfreezeState() override;

    const std::vector<std::shared_ptr<Gameplay::Job>>& jobList() const { return jobs; }

    // Hands out a modifiable reference, so a caller can change the list itself and not just read
    // it.
    static std::vector<std::shared_ptr<Gameplay::Job>>& GetJobList();
    static void UnlockAvaibleJobs();
    static bool IsLocked(const Gameplay::Job& job);
    static Gameplay::Mechanic::Difficulties CalculateDifficulty(float difficulty);
    static Gameplay::Mechanic::Rarity CalculateRarity(float rarity);
    static std::string AreaName(const Gameplay::Job& job);

    void OnReview(int index);
    void OnLockedJob(int index);
    void OnAcceptJob();

private:
    void InitAll();
    void InitConnectorWithJobs(const std::vector<std::shared_ptr<Gameplay::Job>>& list);

    // The offers of GlobalData, the same objects.
    std::vector<std::shared_ptr<Gameplay::Job>> jobs;
};
