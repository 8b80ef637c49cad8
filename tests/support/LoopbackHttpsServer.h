/*
 * Runs an httplib TLS server on a thread of its own, so that client code can post to it and a test
 * can check what arrived. The constructor makes the certificate, binds a port and waits for the
 * listener; a test checks running() before it uses base(). The POST handler shares the recorded
 * requests, the status and the replies with the test's thread, so both sides reach them under one
 * mutex. The destructor ends the thread before it deletes the files.
 */
#pragma once
// A loopback HTTPS server for tests: a certificate made for this run (trusted by the client through
// REPAIRSHOP_CA_FILE), every POST recorded with its path, body, content type and arrival time, and a
// status code the test can change; a test may add its own routes (GETs of pictures, say) and set the
// body that answers the POSTs to one path.
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Received {
    std::string path;
    std::string body;
    std::string contentType;
    // Counted on the steady clock from construction or the latest ResetClock(), so a change of the
    // system date doesn't disturb it.
    double seconds;  // wall time since the world started
};

// Percent-decoding of an x-www-form-urlencoded body, fields in the order sent.
inline std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    auto decode = [](std::string_view s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // An escape needs two characters after the percent sign, so one cut short at the end,
            // as in "5%2", is kept as it stands.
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
    // The body is split before decoding, so an escaped & stays inside its value: "a=1+2&b=%26"
    // gives ("a", "1 2") and ("b", "&"). An empty body gives no fields, but a trailing & adds a
    // field with an empty name and value.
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
    using Routes = std::function<void(httplib::SSLServer&)>;

    explicit LoopbackServer(const Routes& routes = {}) {
        dir = fs::temp_directory_path() / ("loopback-https-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(dir);
        const std::string cmd =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
            " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
            (dir / "server.key").string() + "' -out '" + (dir / "server.pem").string() + "' >/dev/null 2>&1";
        // Without a certificate there is no server: running() stays false and the destructor has
        // just the folder to remove.
        if (std::system(cmd.c_str()) != 0) return;
        server =
            std::make_unique<httplib::SSLServer>((dir / "server.pem").c_str(), (dir / "server.key").c_str());
        // httplib tries handlers in the order they were added, so a test's own POST routes win
        // over the catch-all below, which then doesn't record those requests.
        if (routes) routes(*server);
        server->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            received.push_back({req.path, req.body, req.get_header_value("Content-Type"), Elapsed()});
            res.status = status;
            auto reply = replies.find(req.path);
            if (reply != replies.end())
                res.set_content(reply->second.first, reply->second.second);
            else
                res.set_content("ok", "text/plain");
        });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // Waits up to about two seconds (400 times 5 ms) for the listener to come up.
        for (int i = 0; i < 400 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LoopbackServer() {
        // Stopping makes listen_after_bind() return; without it the join would never end.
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
    // Forgets the requests but keeps the status, the replies and the clock's start.
    void Clear() {
        std::lock_guard lock(mutex);
        received.clear();
    }
    // The POSTs of `path` (for example "/crosspromo") get this body from now on.
    void SetReply(const std::string& path, std::string body, std::string contentType = "application/json") {
        std::lock_guard lock(mutex);
        replies[path] = {std::move(body), std::move(contentType)};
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
    std::map<std::string, std::pair<std::string, std::string>> replies;
    int status = 200;
    Clock::time_point started = Clock::now();
};

}  // namespace testsupport
