// The statistics queue's text, exactly as the server receives it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/telemetry/StatsManager.h"

using Common::Managers::StatsManager;
using namespace Common::Statistics;

namespace {

// GoogleTest builds a new fixture for each test, so every test here begins with its own manager
// and an empty queue.
class StatsQueueTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the runtime has to stay above stats, whose
    // initialiser already creates a game object.
    eng::Runtime runtime;
    // A manager that was never initialized queues reports but uploads nothing.
    StatsManager* stats = eng::GameObject::Create("Stats")->AddComponent<StatsManager>();
};

// Sends each report through the queue on its own and checks only the event name. The other fields
// are compared in full by the next test.
TEST_F(StatsQueueTest, EveryReportQueuesItsEventName) {
    struct Case {
        // The manager is passed in as an argument, so the lambdas capture nothing and the table
        // does not depend on the fixture.
        std::function<void(StatsManager&)> report;
        const char* serversideId;
    };
    // Event names can't be derived from the method names: AdClicked queues clickedAd, and
    // OnMultiRoomCreated queues multiRoomCreated. They are matched character by character, so
    // changing one on either side breaks the match with what the server receives.
    const std::vector<Case> cases = {
        {[](StatsManager& s) { s.SeeOtherGamesClicked(); }, "clickedSeeOtherGames"},
        {[](StatsManager& s) { s.WaterfallStepTried("admob", 1, "banner"); }, "waterfallStepTried"},
        {[](StatsManager& s) { s.AdShownWithReason(AdReason::MOSAIC_TITLE); }, "shownAdWithReason"},
        {[](StatsManager& s) { s.AdShownSuccessBasedOnCallbacks("tapjoy"); }, "shownAdSuccessFromCallback"},
        {[](StatsManager& s) { s.AdShownSuccessBasedOnTime("heyzap"); }, "shownAdSuccessFromTime"},
        {[](StatsManager& s) { s.AdClicked(); }, "clickedAd"},
        {[](StatsManager& s) { s.RewardedAdShown(); }, "rewardedAdShown"},
        {[](StatsManager& s) { s.RemoveAdsClicked(); }, "clickedRemoveAds"},
        {[](StatsManager& s) { s.QuestStarted(1); }, "questStarted"},
        {[](StatsManager& s) { s.QuestCompleted(1); }, "questCompleted"},
        {[](StatsManager& s) { s.QuestCompletedWithStars(1, 3); }, "questCompletedWithStars"},
        {[](StatsManager& s) { s.QuestCompletedWithStarsUnique(1, 3); }, "questCompletedWithStarsUnique"},
        {[](StatsManager& s) { s.ErrorsOccurred(2); }, "errorsOccured"},
        {[](StatsManager& s) { s.NotificationsAccepted(); }, "notificationsAccepted"},
        {[](StatsManager& s) { s.NotificationOpened("d1"); }, "notificationOpened"},
        {[](StatsManager& s) { s.NotificationOpenedUnique("d1"); }, "notificationOpenedUnique"},
        {[](StatsManager& s) { s.ItemBought("brake", 2); }, "itemBought"},
        {[](StatsManager& s) { s.PaymentInit("coins"); }, "paymentInit"},
        {[](StatsManager& s) { s.PaymentSuccess("coins"); }, "paymentSuccess"},
        {[](StatsManager& s) { s.CrosspromoShown(); }, "crosspromoShown"},
        {[](StatsManager& s) { s.CrosspromoClicked(); }, "crosspromoClicked"},
        {[](StatsManager& s) { s.AdditionalButtonClicked(4); }, "additionalButtonClicked"},
        {[](StatsManager& s) { s.MosaicBlocksPlaced(9); }, "mosaicBlocksPlaced"},
        {[](StatsManager& s) { s.ItemCrafted(); }, "itemCrafted"},
        {[](StatsManager& s) { s.ChatbotLaunched(); }, "chatbotLaunched"},
        {[](StatsManager& s) { s.ChatbotMessageSend(); }, "chatbotMessageSend"},
        {[](StatsManager& s) { s.ShareClicked(); }, "shareClicked"},
        {[](StatsManager& s) { s.DrawingStarted(5); }, "drawingStarted"},
        {[](StatsManager& s) { s.OnMultiRoomCreated(); }, "multiRoomCreated"},
        {[](StatsManager& s) { s.OnMultiRoomJoined(); }, "multiRoomJoined"},
        {[](StatsManager& s) { s.Blueprint(BlueprintAction::CRAFTED); }, "blueprint"},
    };
    for (const auto& c : cases) {
        // Adds the event name to any failure inside the loop, which would otherwise not tell which
        // case was running.
        SCOPED_TRACE(c.serversideId);
        c.report(*stats);
        // A count of exactly 1 relies on the previous round having drained the queue, so the
        // dequeue below is also the cleanup between cases.
        EXPECT_EQ(stats->queuedCount(), 1u) << "only ads shown and pings flush at once";
        const std::string text = stats->DequeueToJSON();
        // The searched text includes the closing quote, the end of the object and the end of the
        // body. It therefore matches only if the name is complete and is the last field: a queued
        // notificationOpenedUnique would not pass for notificationOpened. Fields before the name
        // are ignored.
        EXPECT_NE(text.find(std::string("\t\"serversideId\" : \"") + c.serversideId + "\"\n}] }"),
                  std::string::npos)
            << text;
        EXPECT_EQ(stats->queuedCount(), 0u);
    }
}

// Compares the whole text, so field order, tabs, spaces and line breaks all count. Each field
// takes a line of its own starting with a tab, and serversideId closes the object without a
// trailing comma.
TEST_F(StatsQueueTest, StatisticsAreWrittenFieldByFieldWithTheEventNameLast) {
    struct Case {
        // Used only as the trace label when a case fails.
        const char* name;
        std::function<void(StatsManager&)> report;
        // The expected text of a single statistic, without the surrounding body, which the loop
        // adds.
        const char* object;
    };
    // Numbers are written bare and texts in quotes, and a zero is still written, as stepnumber
    // shows. Enumeration values become their lower-case names in quotes; a value without a name,
    // such as 42, falls back to its digits, still quoted as "42". Non-ASCII text passes through
    // unescaped. In the last case a quote, a backslash and a line break each turn into a
    // two-character escape.
    const std::vector<Case> cases = {
        {"no fields", [](StatsManager& s) { s.AdClicked(); }, "{\n\t\"serversideId\" : \"clickedAd\"\n}"},
        {"the waterfall step", [](StatsManager& s) { s.WaterfallStepTried("heyzap", 0, "interstitial"); },
         "{\n\t\"stepid\" : \"heyzap\",\n\t\"stepnumber\" : 0,\n\t\"steptype\" : \"interstitial\",\n"
         "\t\"serversideId\" : \"waterfallStepTried\"\n}"},
        {"the error count", [](StatsManager& s) { s.ErrorsOccurred(3); },
         "{\n\t\"count\" : 3,\n\t\"serversideId\" : \"errorsOccured\"\n}"},
        {"a blueprint action in lower case",
         [](StatsManager& s) { s.Blueprint(BlueprintAction::MANUALLY_FILLED); },
         "{\n\t\"action\" : \"manually_filled\",\n\t\"serversideId\" : \"blueprint\"\n}"},
        {"an ad reason in lower case",
         [](StatsManager& s) { s.AdShownWithReason(AdReason::MOSAIC_BLOCKS_FURNITURE); },
         "{\n\t\"adReason\" : \"mosaic_blocks_furniture\",\n\t\"serversideId\" : \"shownAdWithReason\"\n}"},
        {"an ad reason outside the enumeration",
         [](StatsManager& s) { s.AdShownWithReason(static_cast<AdReason>(42)); },
         "{\n\t\"adReason\" : \"42\",\n\t\"serversideId\" : \"shownAdWithReason\"\n}"},
        {"a unique notification", [](StatsManager& s) { s.NotificationOpenedUnique("retention_3"); },
         "{\n\t\"notificationtype\" : \"retention_3\",\n\t\"serversideId\" : "
         "\"notificationOpenedUnique\"\n}"},
        {"a notification", [](StatsManager& s) { s.NotificationOpened("retention_3"); },
         "{\n\t\"notificationtype\" : \"retention_3\",\n\t\"serversideId\" : \"notificationOpened\"\n}"},
        {"an item with its count", [](StatsManager& s) { s.ItemBought("刹车片", 2); },
         "{\n\t\"itemId\" : \"刹车片\",\n\t\"count\" : 2,\n\t\"serversideId\" : \"itemBought\"\n}"},
        // Quotes, backslashes and line breaks inside a text must not break the body apart.
        {"special characters are escaped", [](StatsManager& s) { s.PaymentInit("a\"b\\c\nd"); },
         "{\n\t\"productId\" : \"a\\\"b\\\\c\\nd\",\n\t\"serversideId\" : \"paymentInit\"\n}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.report(*stats);
        // Dequeuing also empties the queue, so the next case again finds its own statistic alone
        // between the brackets.
        EXPECT_EQ(stats->DequeueToJSON(), std::string("{ \"body\" : [") + c.object + "] }");
    }
}

// Covers the text around the statistics: an empty queue, a queue that was just flushed, and two
// entries joined together.
TEST_F(StatsQueueTest, QueueTextJoinsStatisticsInReportOrder) {
    // An empty queue still gives a complete body with an empty array, not an empty string.
    EXPECT_EQ(stats->DequeueToJSON(), "{ \"body\" : [] }");
    stats->Ping();  // uploads at once: the queue is empty afterwards
    EXPECT_EQ(stats->queuedCount(), 0u);
    // These two reports stay queued, unlike the ping, so they come out together in one body.
    stats->CrosspromoShown();
    stats->QuestCompletedWithStars(7, 2);
    // Objects are separated by a comma and a line break, with nothing after the last one. The ping
    // must not appear here, and the arguments 7 and 2 must land in questNo and stars in that
    // order.
    EXPECT_EQ(
        stats->DequeueToJSON(),
        "{ \"body\" : [{\n\t\"serversideId\" : \"crosspromoShown\"\n},\n"
        "{\n\t\"questNo\" : 7,\n\t\"stars\" : 2,\n\t\"serversideId\" : \"questCompletedWithStars\"\n}] }");
}

}  // namespace
