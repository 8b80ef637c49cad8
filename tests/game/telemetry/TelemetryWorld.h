#pragma once
// A fresh game world for the telemetry and feedback tests: a loopback HTTPS server with a certificate
// made for this run, a store that survives restarts, the web client trusting that certificate through
// the environment, and the managers tree the game authors.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "game/core/Manager.h"
#include "game/engagement/FeedbackManager.h"
#include "game/model/ConnectionInfoManager.h"
#include "game/telemetry/ErrorsTrackerManager.h"
#include "game/telemetry/StatsManager.h"
#include "game/telemetry/TotalPlaytimeManager.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/TestWorld.h"

namespace telemetry_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using testsupport::DecodeForm;
using testsupport::LoopbackServer;
using testsupport::Received;

class TelemetryWorld : public ::testing::Test, protected testsupport::TestWorld {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<LoopbackServer>();
        ASSERT_TRUE(server->running());
        eng::Device::SetIdentifierFolder(server->folder().string());
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        server->SetStatus(200);
        server->Clear();
        PointAt(server->base());
        ::setenv("REPAIRSHOP_GAME_NAME", "修车铺 test&co", 1);
        ::setenv("REPAIRSHOP_CA_FILE", server->caFile().c_str(), 1);
        logToken = eng::Log::AddListener(
            [this](eng::LogLevel level, const std::string& message) { logged.emplace_back(level, message); });
    }
    void TearDown() override {
        eng::Log::RemoveListener(logToken);
        for (const char* v : {"REPAIRSHOP_GAME_NAME", "REPAIRSHOP_HOME_URL", "REPAIRSHOP_CA_FILE"})
            ::unsetenv(v);
        // Requests still in flight would otherwise reach the server during the next test.
        if (runtime) Settle(3);
        runtime.reset();
    }
    static void PointAt(const std::string& url) { ::setenv("REPAIRSHOP_HOME_URL", url.c_str(), 1); }

    // A start of the game over the same store: a new runtime and web client, and the managers tree.
    void Start(bool virtualClock = true) {
        if (runtime) Settle(3);
        Restart({.virtualClock = virtualClock, .web = true, .storeFlushes = true});
        server->ResetClock();
        using namespace Common::Managers;
        AddManagers<ConnectionInfoManager, StatsManager, TotalPlaytimeManager, ErrorsTrackerManager,
                    FeedbackManager>();
    }

    // Steps frames until the server holds `count` requests, or a wall-clock limit passes.
    bool RunUntilReceived(std::size_t count, double limitSeconds = 10) {
        const auto until = Clock::now() + std::chrono::duration<double>(limitSeconds);
        while (server->count() < count && Clock::now() < until) {
            runtime->Iterate();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return server->count() >= count;
    }
    // Steps frames until `seconds` of the runtime's real time have passed.
    void RunFor(double seconds) {
        const double until = eng::Time::realtimeSinceStartupAsDouble() + seconds;
        while (eng::Time::realtimeSinceStartupAsDouble() < until) runtime->Iterate();
    }
    // Lets requests in flight land without advancing much virtual time.
    void Settle(double wallSeconds = 0.5) {
        const auto until = Clock::now() + std::chrono::duration<double>(wallSeconds);
        while (Clock::now() < until && http->activeCount() > 0) {
            runtime->Iterate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool Logged(const std::string& text) const {
        for (const auto& [level, message] : logged)
            if (message == text) return true;
        return false;
    }

    std::string CommonFields() const {
        return "platform=android&gamename=%E4%BF%AE%E8%BD%A6%E9%93%BA%20test%26co&playerId=" +
               eng::Device::deviceUniqueIdentifier();
    }

    static inline std::unique_ptr<LoopbackServer> server;
    std::vector<std::pair<eng::LogLevel, std::string>> logged;
    std::uint64_t logToken = 0;
};

}  // namespace telemetry_test
