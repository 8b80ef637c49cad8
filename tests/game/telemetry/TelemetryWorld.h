#pragma once
// A fresh game world for the telemetry and feedback tests: a loopback HTTPS server with a certificate
// made for this run, a store that survives restarts, the web client trusting that certificate through
// the environment, and the managers tree the game authors.
#include <gtest/gtest.h>
#include <httplib.h>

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

namespace telemetry_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Received {
    std::string path;
    std::string body;
    std::string contentType;
    double seconds;  // wall time since the world started
};

// Percent-decoding of an x-www-form-urlencoded body, fields in the order sent.
inline std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    auto decode = [](std::string_view s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        std::size_t amp = body.find('&', start);
        std::string_view field(body.data() + start, (amp == std::string::npos ? body.size() : amp) - start);
        std::size_t eq = field.find('=');
        fields.emplace_back(decode(field.substr(0, eq)),
                            eq == std::string::npos ? "" : decode(field.substr(eq + 1)));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return fields;
}

class LoopbackServer {
public:
    LoopbackServer() {
        dir = fs::temp_directory_path() / ("telemetry-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::string cmd =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
            " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
            (dir / "server.key").string() + "' -out '" + (dir / "server.pem").string() + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) return;
        server =
            std::make_unique<httplib::SSLServer>((dir / "server.pem").c_str(), (dir / "server.key").c_str());
        server->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            received.push_back({req.path, req.body, req.get_header_value("Content-Type"), Elapsed()});
            res.status = status;
            res.set_content("ok", "text/plain");
        });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        for (int i = 0; i < 400 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LoopbackServer() {
        if (server) server->stop();
        if (thread.joinable()) thread.join();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    bool running() const { return server && server->is_running(); }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(port) + "/"; }
    std::string caFile() const { return (dir / "server.pem").string(); }
    std::vector<Received> requests() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    void Clear() {
        std::lock_guard lock(mutex);
        received.clear();
    }
    void SetStatus(int code) {
        std::lock_guard lock(mutex);
        status = code;
    }
    void ResetClock() { started = Clock::now(); }
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started).count(); }
    const fs::path& folder() const { return dir; }

private:
    fs::path dir;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<Received> received;
    int status = 200;
    Clock::time_point started = Clock::now();
};

class TelemetryWorld : public ::testing::Test {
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
        runtime.reset();
        http.reset();
        runtime = std::make_unique<eng::Runtime>(
            eng::RuntimeConfig{.virtualClock = virtualClock, .developmentBuild = true});
        http = std::make_unique<eng::Http>();
        runtime->SetService<eng::Prefs>(&prefs);
        runtime->SetService<eng::Http>(http.get());
        runtime->AddSubsystem(http.get());
        runtime->AddSubsystem(&prefs);
        server->ResetClock();
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        auto add = [&]<class M>(M*) {
            return eng::GameObject::Create(eng::ShortTypeName(typeid(M)), root->transform())
                ->AddComponent<M>();
        };
        add(static_cast<Common::Managers::ConnectionInfoManager*>(nullptr));
        add(static_cast<Common::Managers::StatsManager*>(nullptr));
        add(static_cast<Common::Managers::TotalPlaytimeManager*>(nullptr));
        add(static_cast<Common::Managers::ErrorsTrackerManager*>(nullptr));
        add(static_cast<Common::Managers::FeedbackManager*>(nullptr));
    }

    template <class M>
    M* Get() {
        return Common::Managers::Manager::Get<M>();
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
    eng::Prefs prefs{""};
    std::unique_ptr<eng::Http> http;
    std::unique_ptr<eng::Runtime> runtime;
    std::vector<std::pair<eng::LogLevel, std::string>> logged;
    std::uint64_t logToken = 0;
};

}  // namespace telemetry_test
