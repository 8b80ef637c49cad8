#pragma once
// The one entry point for usage statistics. Reports are queued and the queue is uploaded as one JSON
// text every 10 seconds of real time (with a ping) and at once when an ad was shown. Main thread only.
#include <deque>
#include <memory>
#include <string>

#include "game/core/Manager.h"
#include "game/telemetry/AdReason.h"
#include "game/telemetry/BlueprintAction.h"
#include "game/telemetry/Stat.h"
#include "game/telemetry/Stats.h"

namespace Common::Managers {

class StatsManager : public Manager {
public:
    static constexpr float PING_INTERVALS = 10.0f;

    void Init() override;

    void SeeOtherGamesClicked();
    void WaterfallStepTried(std::string stepid, int stepNumber, std::string type);
    void AdShown();
    void AdShownWithReason(Statistics::AdReason reason);
    void AdShownSuccessBasedOnCallbacks(std::string stepid);
    void AdShownSuccessBasedOnTime(std::string stepid);
    void AdClicked();
    void RewardedAdShown();
    void RemoveAdsClicked();
    void QuestStarted(int questNo);
    void QuestCompleted(int questNo);
    void QuestCompletedWithStars(int questNo, int stars);
    void QuestCompletedWithStarsUnique(int questNo, int stars);
    void ErrorsOccurred(int count);
    void NotificationsAccepted();
    void NotificationOpened(std::string type);
    void NotificationOpenedUnique(std::string type);
    void ItemBought(std::string itemId, int count);
    void PaymentInit(std::string productId);
    void PaymentSuccess(std::string productId);
    void CrosspromoShown();
    void CrosspromoClicked();
    void AdditionalButtonClicked(int buttonNo);
    void MosaicBlocksPlaced(int count);
    void ItemCrafted();
    void ChatbotLaunched();
    void ChatbotMessageSend();
    void ShareClicked();
    void DrawingStarted(int category);
    void OnMultiRoomCreated();
    void OnMultiRoomJoined();
    void Blueprint(Statistics::BlueprintAction action);
    void Ping();

    // Uploads the whole queue as one text; the queue is empty afterwards.
    void SendAll();
    // The queue as one JSON text, emptying it: { "body" : [ stat,\nstat ] }.
    std::string DequeueToJSON();

    std::size_t queuedCount() const { return statsQueue.size(); }
    Connection::Stats* stats() const { return connection.get(); }
    float nextPingTime = 10;

protected:
    void OnGUI() override;

private:
    void Enqueue(std::unique_ptr<Statistics::Stat> stat);

    std::unique_ptr<Connection::Stats> connection;
    std::deque<std::unique_ptr<Statistics::Stat>> statsQueue;
};

}  // namespace Common::Managers
