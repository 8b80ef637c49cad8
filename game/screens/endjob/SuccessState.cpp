/*
 * Settles a finished job on entry and plays the payment out afterwards. StartState books the
 * reward and fills the view, UpdateState waits for the advert to go and then runs CountRewardIn
 * once, and the accept button leads through OnAccept to ScoreState. What StartState learns travels
 * in fields: the amount gained for the "+N", the finish time for the score.
 */
#include "game/screens/endjob/SuccessState.h"

#include "engine/core/Time.h"
#include "game/core/FindManager.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsConfig.h"
#include "game/localization/TranslationDefaults.h"
#include "game/platform/ADManager.h"
#include "game/screens/endjob/ScoreState.h"
#include "game/screens/jobs/ShowPicture.h"
#include "game/screens/kit/CommonUIManager.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/utils/TimeScaleHelper.h"

using Gameplay::GlobalData;

// The listener looks at onAcceptButton at the moment of the tap, so a state can set it after Awake
// has run. A tap with no callback set does nothing.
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
    // Taken on entry and handed to ScoreState later, so the time spent reading this screen does
    // not count towards the job.
    endedAt = eng::Time::time();
    TimeScaleHelper::SetTimeScale(0);
    // Paid before the player taps anything: leaving the game here keeps the reward.
    const Gameplay::Job job = GlobalData::currentJob ? *GlobalData::currentJob : Gameplay::Job{};
    // The gain is measured as a difference of balances, so the "+N" agrees with what the player
    // really received. A balance going from 100 to 150 gives a reward of 50.
    const int before = GlobalData::coins();
    GlobalData::AddCoins(job.reward);
    reward = GlobalData::coins() - before;
    rewardCounted = false;
    // Held at the old balance: the count-up under the advert would be missed.
    if (auto* common = Common::Managers::FindManager<Common::Managers::CommonUIManager>())
        if (auto* bar = common->topBarController())
            if (auto* counter = bar->coinsCounter.Get()) counter->AnimateTo(before, true);
    GlobalData::SetJobsDone(GlobalData::jobsDone() + 1);
    // An empty list makes ChooseJobState::GetJobList generate new offers on the next visit.
    // currentJob holds its own shared pointer, so the finished job outlives the clearing.
    GlobalData::generatedJobs.clear();
    SuccessStateConnector* ui = connector();
    ShowPicture(ui->customerPhoto.Get(), job.customerPhoto);
    // With no config or no text to pick, the description keeps the text it already has.
    if (auto* jobs = Gameplay::GameConfig::jobsConfig.Get())
        if (const std::string* text = Gameplay::CatalogueTools::Random(jobs->jobSuccessTexts()))
            if (auto* d = ui->description.Get()) d->SetText(*text);
    ui->onAcceptButton = [this] { OnAccept(); };
    if (auto* t = ui->rewardText.Get()) t->gameObject()->SetActive(false);
}

void SuccessState::UpdateState() {
    BaseUIState::UpdateState();
    // The flag is tested first, so once the count has started the advert is no longer asked about.
    if (!rewardCounted && !GameFramework::ADManager::IsAdShowing()) CountRewardIn();
}

void SuccessState::CountRewardIn() {
    // Set before the early return below, so a missing text or a zero reward still ends the polling
    // in UpdateState.
    rewardCounted = true;
    if (auto* common = Common::Managers::FindManager<Common::Managers::CommonUIManager>())
        common->RefreshTopBarCoins(false);  // each bump of the count plays the coin sound
    auto* t = connector() != nullptr ? connector()->rewardText.Get() : nullptr;
    // With nothing gained the "+N" stays hidden, as StartState left it.
    if (t == nullptr || reward <= 0) return;
    using Defaults = Common::Localization::TranslationDefaults;
    t->SetText(Gameplay::WorkshopUi::FillPlaceholder(
        Gameplay::WorkshopUi::WorkshopText(Defaults::SUCCESS_REWARD.key,
                                           Defaults::SUCCESS_REWARD.defaultText),
        0, std::to_string(reward)));
    t->gameObject()->SetActive(true);
}

void SuccessState::OnAccept() {
    // A count cut short by the player lands at once: the top bar stays hidden until the garage.
    if (auto* common = Common::Managers::FindManager<Common::Managers::CommonUIManager>())
        common->RefreshTopBarCoins(true);
    auto parameter = std::make_shared<ScoreStateStartParameter>();
    parameter->endTime = endedAt;
    // Without a start parameter the score screen is told not to go on to the tutorial's success
    // page.
    parameter->goToTutorialSuccess = startParameter != nullptr && startParameter->goToTutorialSuccess;
    machine()->SetState<ScoreState>(parameter);
}
