// Event rows kept in the store until sent, and the in-game event broadcast.
#include <atomic>
#include <thread>

#include "game/telemetry/Datapile.h"
#include "game/telemetry/DatapileTransaction.h"
#include "game/telemetry/DatapileUtil.h"
#include "game/telemetry/GameEventsManager.h"
#include "game/telemetry/Util.h"
#include "tests/game/telemetry/TelemetryWorld.h"

namespace telemetry_test {
namespace {

using namespace Common::Connection;

// Runs the datapile's upload as a frame task, as a game component would.
class Sender : public eng::Behaviour {
public:
    // Send only starts the coroutine and returns. The upload continues in later frames and works
    // on the caller's pile, so that pile has to outlive it.
    void Send(Datapile& pile) { StartCoroutine(pile.send()); }
};

using DatapileTest = TelemetryWorld;

TEST_F(DatapileTest, RowsAreStoredPerTransactionAndSentTogetherInOrder) {
    Start();
    // The row is planted before the Datapile is built because the constructor settles nextId: with
    // key 1 taken, numbering starts at 2.
    prefs.SetString(DatapileUtil::key(1), "[\"from an earlier run\"]");
    Datapile pile(server->base());
    EXPECT_EQ(pile.nextId, 2) << "numbering resumes after stored transactions";

    auto first = pile.transaction();
    // The returned reference holds the row's index within its own transaction. Passed as a column
    // value below, it is written as "ref":0 instead of a "v" entry.
    const DatapileIdRef garage =
        first->ensure("game", "garage", {{"name", std::string("Garage0")}, {"level", std::int64_t{2}}});
    EXPECT_EQ(garage.idx, 0);
    EXPECT_EQ(
        first
            ->insert("game", "job", {{"garage", garage}, {"reward", 12.5}, {"done", true}, {"note", nullptr}})
            .idx,
        1);
    first->commit();
    auto second = pile.transaction();
    // The quotes in the model must survive two layers of JSON text, the row itself and the upload
    // array that carries it as a string.
    second->lookup("game", "car", {{"model", std::string("say \"hi\"")}});
    second->commit();

    const std::string stored = prefs.GetString(DatapileUtil::key(2));
    // The prefix [{"ts": is 7 characters long, so the timestamp runs from index 7 to the first
    // comma. Reusing it for both rows below also requires the rows of one transaction to share a
    // timestamp.
    const std::string ts = stored.substr(7, stored.find(',') - 7);
    EXPECT_EQ(stored,
              "[{\"ts\":" + ts +
                  ",\"sch\":\"game\",\"tbl\":\"garage\",\"op\":\"ensure\",\"col\":[{\"n\":\"name\",\"v\":"
                  "\"Garage0\"},"
                  "{\"n\":\"level\",\"v\":2}]},{\"ts\":" +
                  ts +
                  ",\"sch\":\"game\",\"tbl\":\"job\",\"op\":\"insert\",\"col\":[{\"n\":\"garage\",\"ref\":0},"
                  "{\"n\":\"reward\",\"v\":12.5},{\"n\":\"done\",\"v\":true},{\"n\":\"note\",\"v\":null}]}]");
    EXPECT_NEAR(std::stoll(ts), Common::Util::now(), 5);
    EXPECT_NE(prefs.GetString(DatapileUtil::key(3)).find("\"op\":\"lookup\""), std::string::npos);

    auto* sender = eng::GameObject::Create("sender")->AddComponent<Sender>();
    sender->Send(pile);
    ASSERT_TRUE(RunUntilReceived(3));  // registration, login and the rows
    // The count above only shows that the server received the upload. The checks on removed keys
    // and on the log depend on the client having finished its side too.
    Settle();
    Received upload;
    for (const auto& r : server->requests())
        if (r.path == "/event/track") upload = r;
    auto fields = DecodeForm(upload.body);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].first, "data");
    // Each array element is a string holding one transaction's stored text, not a nested array.
    // That is why sent[1] can be compared with the stored text directly, while sent[2] needs a
    // second parse.
    auto sent = eng::Json::Parse(fields[0].second);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].asString(), "[\"from an earlier run\"]");
    EXPECT_EQ(sent[1].asString(), stored);
    EXPECT_EQ(eng::Json::Parse(sent[2].asString())[0]["col"][0]["v"].asString(), "say \"hi\"");
    // With a start position of 0, rfind can match only at the beginning of the key, which makes
    // this a prefix test.
    for (const auto& [key, value] : prefs.all())
        EXPECT_EQ(key.rfind("stats.datapile.", 0), std::string::npos) << key;
    EXPECT_TRUE(Logged("Event Data Sent"));

    // Once the store has been emptied, the same pile numbers from 1 again, and a row without
    // columns is still stored.
    auto next = pile.transaction();
    next->insert("game", "job", {});
    next->commit();
    EXPECT_TRUE(prefs.HasKey(DatapileUtil::key(1)));
}

TEST(GameEventsManagerTest, ListenersHearEventsInOrderAndMayComeAndGoFromAnyThread) {
    using Common::GameEventsManager;
    std::vector<int> heard;
    // Both listeners capture the local vector by reference, so they must be removed before it goes
    // out of scope.
    const auto a = GameEventsManager::AddListener([&](const Common::GameEvent&) { heard.push_back(1); });
    const auto b = GameEventsManager::AddListener([&](const Common::GameEvent&) { heard.push_back(2); });
    GameEventsManager::Propagate(Common::GameEvent{});
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    GameEventsManager::RemoveListener(a);
    GameEventsManager::RemoveListener(b);

    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    // Each thread appends only to its own vector, so the tokens need no lock. The index t is
    // captured by value because the loop goes on changing it.
    std::vector<std::uint64_t> tokens[4];
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i)
                tokens[t].push_back(
                    GameEventsManager::AddListener([&](const Common::GameEvent&) { ++calls; }));
        });
    // Joining first guarantees that all 4 x 100 = 400 additions are complete before the broadcast
    // counts them.
    for (auto& t : threads) t.join();
    GameEventsManager::Propagate(Common::GameEvent{});
    EXPECT_EQ(calls.load(), 400) << "no addition was lost to a concurrent one";
    // The joined threads have to go before the vector is reused, since joining one a second time
    // throws.
    threads.clear();
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (auto token : tokens[t]) GameEventsManager::RemoveListener(token);
        });
    for (auto& t : threads) t.join();
    GameEventsManager::Propagate(Common::GameEvent{});
    // The total stays at 400 only if every listener is gone; one lost removal would push it to
    // 401.
    EXPECT_EQ(calls.load(), 400);
}

}  // namespace
}  // namespace telemetry_test
