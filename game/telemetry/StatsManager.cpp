/*
 * Queues usage statistics and uploads them in batches. Each report method wraps its arguments in
 * one Stat and appends it through Enqueue; SendAll drains the queue, oldest first, into one JSON
 * text and starts the upload as a coroutine. AdShown and Ping send at once and OnGUI drives Ping,
 * so the other reports wait for the next of these. Init has to run first, since it creates the
 * connection that uploads need.
 */
#include "game/telemetry/StatsManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/model/ConnectionInfoManager.h"
#include "game/telemetry/stats/AdClickedStat.h"
#include "game/telemetry/stats/AdShownStat.h"
#include "game/telemetry/stats/AdShownSuccessBasedOnCallbacksStat.h"
#include "game/telemetry/stats/AdShownSuccessBasedOnTimeStat.h"
#include "game/telemetry/stats/AdShownWithReasonStat.h"
#include "game/telemetry/stats/AdditionalButtonClickedStat.h"
#include "game/telemetry/stats/BlueprintStat.h"
#include "game/telemetry/stats/ChatbotLaunchedStat.h"
#include "game/telemetry/stats/ChatbotMessageSendStat.h"
#include "game/telemetry/stats/CrosspromoClickedStat.h"
#include "game/telemetry/stats/CrosspromoShownStat.h"
#include "game/telemetry/stats/DrawingStartedStat.h"
#include "game/telemetry/stats/ErrorsOccurredStat.h"
#include "game/telemetry/stats/ItemBoughtStat.h"
#include "game/telemetry/stats/ItemCraftedStat.h"
#include "game/telemetry/stats/MosaicBlocksPlacedStat.h"
#include "game/telemetry/stats/NotificationOpenedStat.h"
#include "game/telemetry/stats/NotificationOpenedUniqueStat.h"
#include "game/telemetry/stats/NotificationsAcceptedStat.h"
#include "game/telemetry/stats/OnMultiRoomCreatedStat.h"
#include "game/telemetry/stats/OnMultiRoomJoinedStat.h"
#include "game/telemetry/stats/PaymentInitStat.h"
#include "game/telemetry/stats/PaymentSuccessStat.h"
#include "game/telemetry/stats/PingStat.h"
#include "game/telemetry/stats/QuestCompletedStat.h"
#include "game/telemetry/stats/QuestCompletedWithStarsStat.h"
#include "game/telemetry/stats/QuestCompletedWithStarsUniqueStat.h"
#include "game/telemetry/stats/QuestStartedStat.h"
#include "game/telemetry/stats/RemoveAdsClickedStat.h"
#include "game/telemetry/stats/RewardedAdShownStat.h"
#include "game/telemetry/stats/SeeOtherGamesClickedStat.h"
#include "game/telemetry/stats/ShareClickedStat.h"
#include "game/telemetry/stats/WaterfallStepTriedStat.h"

namespace Common::Managers {

using namespace Common::Statistics;

namespace {
// An enumerator's wire name, or its number for a value outside the enumeration.
template <class E>
std::string WireName(const char* name, E value) {
    // The null test comes first because a std::string must not be built from a null pointer. An
    // unnamed value of 7 is sent as "7".
    return name != nullptr ? std::string(name) : std::to_string(static_cast<std::int32_t>(value));
}
}  // namespace

void StatsManager::Init() {
    auto* info = Manager::Get<ConnectionInfoManager>();
    connection = std::make_unique<Connection::Stats>(info->gameName, info->homeURL());
    // Anything reported before Init is discarded here.
    statsQueue.clear();
    // OnInit uses the connection again after it resumes, so that object has to outlive the
    // coroutine.
    StartCoroutine(connection->OnInit());
}

void StatsManager::OnGUI() {
    const float now = eng::Time::realtimeSinceStartup();
    if (now > nextPingTime) {
        // Counted from now, not from the missed deadline: a check at 10.2 s sets the next ping to
        // 20.2 s, and a long pause is followed by one ping, not a burst.
        nextPingTime = now + PING_INTERVALS;
        Ping();
    }
}

void StatsManager::Enqueue(std::unique_ptr<Stat> stat) {
    statsQueue.push_back(std::move(stat));
}

void StatsManager::SendAll() {
    // Drained before the connection is checked, so without a connection the reports end up only in
    // the log.
    std::string queueJson = DequeueToJSON();
    // Passes a copy, because the log line below still needs the text.
    if (connection != nullptr) StartCoroutine(connection->TrackStatsQueue(queueJson));
    // Written whatever becomes of the upload. At Info level it is not counted by
    // ErrorsTrackerManager.
    eng::Log::Info("Tracked stats: " + queueJson);
}

std::string StatsManager::DequeueToJSON() {
    std::string out = "{ \"body\" : [";
    bool first = true;
    while (!statsQueue.empty()) {
        if (!first) out += ",\n";
        first = false;
        // Must come before pop_front, which destroys the stat. An empty queue skips the loop and
        // gives { "body" : [] }.
        out += statsQueue.front()->ToJSON(0);
        statsQueue.pop_front();
    }
    return out + "] }";
}

void StatsManager::SeeOtherGamesClicked() {
    Enqueue(std::make_unique<SeeOtherGamesClickedStat>());
}

void StatsManager::WaterfallStepTried(std::string stepid, int stepNumber, std::string type) {
    Enqueue(std::make_unique<WaterfallStepTriedStat>(std::move(stepid), stepNumber, std::move(type)));
}

void StatsManager::AdShown() {
    Enqueue(std::make_unique<AdShownStat>());
    // Takes along everything already waiting; the ad's entry comes last in the array.
    SendAll();
}

void StatsManager::AdShownWithReason(Statistics::AdReason reason) {
    // The reason is handed over as text, so the stat does not depend on the enumeration.
    Enqueue(std::make_unique<AdShownWithReasonStat>(WireName(AdReasonWireName(reason), reason)));
}

void StatsManager::AdShownSuccessBasedOnCallbacks(std::string stepid) {
    Enqueue(std::make_unique<AdShownSuccessBasedOnCallbacksStat>(std::move(stepid)));
}

void StatsManager::AdShownSuccessBasedOnTime(std::string stepid) {
    Enqueue(std::make_unique<AdShownSuccessBasedOnTimeStat>(std::move(stepid)));
}

void StatsManager::AdClicked() {
    Enqueue(std::make_unique<AdClickedStat>());
}

void StatsManager::RewardedAdShown() {
    Enqueue(std::make_unique<RewardedAdShownStat>());
}

void StatsManager::RemoveAdsClicked() {
    Enqueue(std::make_unique<RemoveAdsClickedStat>());
}

void StatsManager::QuestStarted(int questNo) {
    Enqueue(std::make_unique<QuestStartedStat>(questNo));
}

void StatsManager::QuestCompleted(int questNo) {
    Enqueue(std::make_unique<QuestCompletedStat>(questNo));
}

void StatsManager::QuestCompletedWithStars(int questNo, int stars) {
    Enqueue(std::make_unique<QuestCompletedWithStarsStat>(questNo, stars));
}

// Nothing here filters repeats: each call queues another stat, so reporting only once is up to the
// caller.
void StatsManager::QuestCompletedWithStarsUnique(int questNo, int stars) {
    Enqueue(std::make_unique<QuestCompletedWithStarsUniqueStat>(questNo, stars));
}

// Called by ErrorsTrackerManager with the errors gathered since its last report. It only queues,
// so the count leaves with the next upload.
void StatsManager::ErrorsOccurred(int count) {
    Enqueue(std::make_unique<ErrorsOccurredStat>(count));
}

void StatsManager::NotificationsAccepted() {
    Enqueue(std::make_unique<NotificationsAcceptedStat>());
}

void StatsManager::NotificationOpened(std::string type) {
    Enqueue(std::make_unique<NotificationOpenedStat>(std::move(type)));
}

// As with QuestCompletedWithStarsUnique, repeated calls are not filtered here.
void StatsManager::NotificationOpenedUnique(std::string type) {
    Enqueue(std::make_unique<NotificationOpenedUniqueStat>(std::move(type)));
}

// One stat carries the whole count, so buying 5 of an item makes one entry, not five.
void StatsManager::ItemBought(std::string itemId, int count) {
    Enqueue(std::make_unique<ItemBoughtStat>(std::move(itemId), count));
}

void StatsManager::PaymentInit(std::string productId) {
    Enqueue(std::make_unique<PaymentInitStat>(std::move(productId)));
}

// Independent of PaymentInit: nothing here pairs the two or checks that the first was reported.
void StatsManager::PaymentSuccess(std::string productId) {
    Enqueue(std::make_unique<PaymentSuccessStat>(std::move(productId)));
}

void StatsManager::CrosspromoShown() {
    Enqueue(std::make_unique<CrosspromoShownStat>());
}

void StatsManager::CrosspromoClicked() {
    Enqueue(std::make_unique<CrosspromoClickedStat>());
}

void StatsManager::AdditionalButtonClicked(int buttonNo) {
    Enqueue(std::make_unique<AdditionalButtonClickedStat>(buttonNo));
}

void StatsManager::MosaicBlocksPlaced(int count) {
    Enqueue(std::make_unique<MosaicBlocksPlacedStat>(count));
}

void StatsManager::ItemCrafted() {
    Enqueue(std::make_unique<ItemCraftedStat>());
}

void StatsManager::ChatbotLaunched() {
    Enqueue(std::make_unique<ChatbotLaunchedStat>());
}

void StatsManager::ChatbotMessageSend() {
    Enqueue(std::make_unique<ChatbotMessageSendStat>());
}

void StatsManager::ShareClicked() {
    Enqueue(std::make_unique<ShareClickedStat>());
}

// The category is passed on as a plain number, unlike the action in Blueprint, which is turned
// into text first.
void StatsManager::DrawingStarted(int category) {
    Enqueue(std::make_unique<DrawingStartedStat>(category));
}

void StatsManager::OnMultiRoomCreated() {
    Enqueue(std::make_unique<OnMultiRoomCreatedStat>());
}

void StatsManager::OnMultiRoomJoined() {
    Enqueue(std::make_unique<OnMultiRoomJoinedStat>());
}

void StatsManager::Blueprint(Statistics::BlueprintAction action) {
    Enqueue(std::make_unique<BlueprintStat>(WireName(BlueprintActionWireName(action), action)));
}

void StatsManager::Ping() {
    // Queued before sending, so this upload has at least one entry even when nothing else was
    // reported. Calling Ping directly does not move nextPingTime.
    Enqueue(std::make_unique<PingStat>());
    SendAll();
}

}  // namespace Common::Managers
