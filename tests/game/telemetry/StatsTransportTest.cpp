// Registration, login and uploads as the loopback server receives them, play time across starts, and
// errors counted from other threads.
#include <thread>

#include "game/telemetry/Stats.h"
#include "tests/game/telemetry/TelemetryWorld.h"

namespace telemetry_test {
namespace {

using Common::Connection::Stats;
using Common::Managers::ErrorsTrackerManager;
using Common::Managers::StatsManager;
using Common::Managers::TotalPlaytimeManager;

using StatsTransportTest = TelemetryWorld;

// The stored REGISTRATION_TS decides which requests go out. The first start finds no key, so it
// posts registration and then login. The second start runs over the same store, finds the key and
// posts login alone.
TEST_F(StatsTransportTest, RegistersOncePerInstallationAndLogsInAtEveryStart) {
    Start();
    ASSERT_TRUE(RunUntilReceived(2));
    auto first = server->requests();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].path, "/stats/registration");
    EXPECT_EQ(first[1].path, "/stats/login");
    for (const auto& r : first) {
        // The game name set in SetUp holds Chinese characters, a space and an ampersand, so
        // equality here also proves the escaping: a space travels as %20 and the ampersand as %26,
        // which would otherwise split the field.
        EXPECT_EQ(r.body, CommonFields());
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded; charset=utf-8");
    }
    ASSERT_TRUE(prefs.HasKey(Stats::REGISTRATION_TS));
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_NEAR(prefs.GetInt(Stats::REGISTRATION_TS), now, 5);

    server->Clear();
    Start();
    ASSERT_TRUE(RunUntilReceived(1));
    // RunUntilReceived returns at the first request, so a second one could still be on its way.
    // Settling first keeps the size check below from passing too early.
    Settle();
    auto second = server->requests();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].path, "/stats/login");
}

TEST_F(StatsTransportTest, PingUploadsTheQueueEveryTenSecondsAndAnAdShownAtOnce) {
    // A timestamp already in the store suppresses registration, so login is the one request to
    // wait for before the server is cleared.
    prefs.SetInt(Stats::REGISTRATION_TS, 1);
    Start();
    ASSERT_TRUE(RunUntilReceived(1));
    server->Clear();

    auto* stats = Get<StatsManager>();
    // The clicks only wait in the queue. The shown ad triggers the upload, which takes them along
    // in the order they were reported.
    for (int i = 0; i < 3; ++i) stats->AdClicked();
    stats->AdShown();
    ASSERT_TRUE(RunUntilReceived(1));
    const std::string fourStats =
        "{ \"body\" : [{\n\t\"serversideId\" : \"clickedAd\"\n},\n{\n\t\"serversideId\" : \"clickedAd\"\n},\n"
        "{\n\t\"serversideId\" : \"clickedAd\"\n},\n{\n\t\"serversideId\" : \"shownAd\"\n}] }";
    auto upload = server->requests().at(0);
    EXPECT_EQ(upload.path, "/stats/trackMultipleStats");
    // rfind with position 0 can match only at the start, so this is a prefix test: the common
    // fields come first and stats is appended as the fourth field.
    EXPECT_EQ(upload.body.rfind(CommonFields() + "&stats=", 0), 0u) << upload.body;
    auto fields = DecodeForm(upload.body);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[3].first, "stats");
    EXPECT_EQ(fields[3].second, fourStats);
    EXPECT_TRUE(Logged("Tracked stats: " + fourStats));
    EXPECT_EQ(stats->queuedCount(), 0u);

    // Nothing more until the ping, which carries what was reported meanwhile.
    server->Clear();
    stats->NotificationOpened("day1");
    // The waits above step a varying number of virtual frames, depending on how fast the server
    // answers. Subtracting the elapsed time stops at 9 s after startup regardless, and the 1.2 s
    // that follow then cross the ten-second mark.
    RunFor(9.0 - eng::Time::realtimeSinceStartup());
    Settle();
    EXPECT_EQ(server->count(), 0u);
    RunFor(1.2);
    ASSERT_TRUE(RunUntilReceived(1));
    EXPECT_EQ(DecodeForm(server->requests()[0].body).back().second,
              "{ \"body\" : [{\n\t\"notificationtype\" : \"day1\",\n\t\"serversideId\" : "
              "\"notificationOpened\"\n},\n"
              "{\n\t\"serversideId\" : \"ping\"\n}] }");
    // And again ten seconds later, with the ping alone.
    server->Clear();
    RunFor(10.1);
    ASSERT_TRUE(RunUntilReceived(1));
    EXPECT_EQ(DecodeForm(server->requests()[0].body).back().second,
              "{ \"body\" : [{\n\t\"serversideId\" : \"ping\"\n}] }");
}

TEST_F(StatsTransportTest, FailingOrUnreachableServerIsNeitherRetriedNorFelt) {
    prefs.SetInt(Stats::REGISTRATION_TS, 1);
    server->SetStatus(500);
    Start();
    ASSERT_TRUE(RunUntilReceived(1));
    auto* stats = Get<StatsManager>();
    stats->AdShown();
    // The server was not cleared after login, so 2 means the login plus this upload. It records
    // requests even while answering 500.
    ASSERT_TRUE(RunUntilReceived(2));
    RunFor(2);
    Settle();
    EXPECT_EQ(server->count(), 2u) << "one login, one upload, no second tries";
    EXPECT_EQ(stats->queuedCount(), 0u) << "a failed upload does not come back into the queue";

    // Nobody listening at all: play goes on, uploads still leave the queue.
    server->Clear();
    // The address changes before Start, so the new run's login already goes to the dead port and
    // nothing reaches the loopback server.
    PointAt("https://127.0.0.1:1/");
    Start();
    // Start builds a new managers tree, so a pointer taken from the previous run must be fetched
    // again.
    stats = Get<StatsManager>();
    stats->AdClicked();
    // Long enough to pass the ping at ten seconds, which takes the waiting click out of the queue
    // with it.
    RunFor(10.5);
    Settle();
    EXPECT_EQ(stats->queuedCount(), 0u);
    EXPECT_EQ(server->count(), 0u);
    EXPECT_EQ(http->activeCount(), 0u);
}

TEST_F(StatsTransportTest, PlayTimeAccumulatesAcrossStarts) {
    Start();
    auto* playtime = Get<TotalPlaytimeManager>();
    EXPECT_EQ(playtime->GetTotalPlaytime(), 0.0f);
    RunFor(9.9);
    EXPECT_FALSE(prefs.HasKey(TotalPlaytimeManager::TOTAL_PLAYTIME_PREF_KEY)) << "stored every 10 s only";
    RunFor(15.1);  // 25 s: checks at 10 s and 20 s
    EXPECT_EQ(prefs.GetInt(TotalPlaytimeManager::TOTAL_PLAYTIME_PREF_KEY), 20);

    Start();
    playtime = Get<TotalPlaytimeManager>();
    // Only the stored 20 s survive the restart; the 5 s played after the last check are dropped.
    EXPECT_EQ(playtime->GetTotalPlaytime(), 20.0f);
    // One check falls within 10.5 s, giving 20 + 10 = 30. The getter also reads 30 rather than
    // 30.5, so it moves in the same ten-second steps as the stored value.
    RunFor(10.5);
    EXPECT_EQ(prefs.GetInt(TotalPlaytimeManager::TOTAL_PLAYTIME_PREF_KEY), 30);
    EXPECT_EQ(playtime->GetTotalPlaytime(), 30.0f);
}

TEST_F(StatsTransportTest, ErrorsFromAnotherThreadAreCountedOnceAndReported) {
    prefs.SetInt(Stats::REGISTRATION_TS, 1);
    Start();
    auto* tracker = Get<ErrorsTrackerManager>();
    auto* stats = Get<StatsManager>();
    std::thread worker([] {
        eng::Log::Error("wheel mesh missing");
        eng::Log::Warning("not counted");
        eng::Log::Info("not counted either");
        eng::Log::Error("clip missing");
        eng::Log::Error("camera missing");
    });
    worker.join();
    // No frame has run since the worker finished, so the errors are counted within the logging
    // call itself and not on the next update.
    EXPECT_EQ(tracker->errorsPendingToBeTracked(), 3);
    // This passes one check of the tracker, which turns the whole count into a single statistic
    // and resets it to zero.
    RunFor(5.2);
    EXPECT_EQ(tracker->errorsPendingToBeTracked(), 0);
    EXPECT_TRUE(Logged("successfully tracked"));
    // Taking the JSON empties the queue, so each later check sees only what was added since.
    const std::string queue = stats->DequeueToJSON();
    EXPECT_EQ(queue, "{ \"body\" : [{\n\t\"count\" : 3,\n\t\"serversideId\" : \"errorsOccured\"\n}] }");

    // No errors, no statistic; many threads at once lose none.
    RunFor(5.2);
    EXPECT_EQ(stats->DequeueToJSON(), "{ \"body\" : [] }");
    std::vector<std::thread> threads;
    // 4 threads of 50 errors must give exactly 200; an increment lost between threads would show
    // as a smaller count.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) eng::Log::Error("burst");
        });
    for (auto& t : threads) t.join();
    RunFor(5.2);
    EXPECT_EQ(stats->DequeueToJSON(),
              "{ \"body\" : [{\n\t\"count\" : 200,\n\t\"serversideId\" : \"errorsOccured\"\n}] }");
}

// The game against the loopback server on the real clock: the first upload arrives about ten seconds in.
TEST_F(StatsTransportTest, RealTimeStartPostsRegistrationLoginAndTheFirstUploadAtTenSeconds) {
    Start(false);
    // On the real clock the upload needs about ten seconds, so the default limit of 10 would be
    // too tight.
    ASSERT_TRUE(RunUntilReceived(3, 14));
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/stats/registration");
    EXPECT_EQ(requests[1].path, "/stats/login");
    EXPECT_EQ(requests[0].body, CommonFields());
    EXPECT_EQ(requests[1].body, CommonFields());
    EXPECT_LT(requests[1].seconds, 3.0);
    EXPECT_EQ(requests[2].path, "/stats/trackMultipleStats");
    // Compared in its encoded form, so the escapes for the JSON's newlines and tabs are checked
    // too, which DecodeForm would hide.
    EXPECT_EQ(requests[2].body, CommonFields() +
                                    "&stats=%7B%20%22body%22%20%3A%20%5B%7B%0A%09%22serversideId%22%20%3A%20%"
                                    "22ping%22%0A%7D%5D%20%7D");
    EXPECT_GT(requests[2].seconds, 9.9);
    EXPECT_LT(requests[2].seconds, 11.5);
}

}  // namespace
}  // namespace telemetry_test
