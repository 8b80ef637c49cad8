// The web client against a loopback HTTPS server whose certificate is made for this run.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Http.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// What the server saw of the latest recorded POST.
struct Received {
    std::string path, body, contentType;
};

// A behaviour that awaits one request in a frame task and records what the task saw.
class Waiter : public Behaviour {
public:
    // Set once the wait is over; the fixture's frame loop watches it to know when to stop.
    bool resumed = false;
    bool sawDone = false;
    std::string sawError;
    void Await(std::shared_ptr<HttpRequest> request) { StartCoroutine(Run(std::move(request))); }

private:
    // Takes the shared pointer by value, so the coroutine frame keeps the request alive while it
    // waits.
    Task Run(std::shared_ptr<HttpRequest> request) {
        co_await WaitFor(request);
        resumed = true;
        // Done and error are copied at the moment of resuming, so the tests see what the task saw
        // and not a later state.
        sawDone = request->isDone();
        sawError = request->error;
    }
};

bool MakeCertificate(const fs::path& dir, const std::string& stem) {
    std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
        (dir / (stem + ".key")).string() + "' -out '" + (dir / (stem + ".pem")).string() +
        "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string TestPng() {
    // 2 x 2: red, green / blue, white
    const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string out;
    // The writer hands its output to a C callback, so the lambda captures nothing and gets the
    // string through ctx. The last argument is the row stride: 2 pixels of 4 bytes make 8.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, 2, 2, 4, px, 8);
    return out;
}

class HttpTest : public ::testing::Test {
protected:
    // The order matters: certificates before the server that loads them, routes before listening,
    // and the port bound before the thread starts, so that Url is valid from then on. A failed
    // ASSERT leaves this function early, so the teardown must cope with a half-built state.
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("http-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ASSERT_TRUE(MakeCertificate(dir, "server"));
        // A second self-signed certificate, unrelated to the server's, for the case where
        // verification must fail.
        ASSERT_TRUE(MakeCertificate(dir, "stranger"));
        server =
            std::make_unique<httplib::SSLServer>((dir / "server.pem").c_str(), (dir / "server.key").c_str());
        ASSERT_TRUE(server->is_valid());
        auto record = [](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads while the tests read last on their own.
            std::lock_guard lock(mutex);
            last = {req.path, req.body, req.get_header_value("Content-Type")};
            res.set_content("thanks", "text/plain");
        };
        server->Post("/form", record);
        server->Post("/json", record);
        server->Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("你好, world", "text/plain; charset=utf-8");
        });
        server->Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(TestPng(), "image/png");
        });
        // Claims to be a PNG but sends HTML, so the client cannot go by the content type alone.
        server->Get("/not-a-picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>sorry</html>", "image/png");
        });
        server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Much longer than the 0.3 s time-out tried against it, yet short enough not to hold
            // up the teardown for long.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 9 MiB is 9437184 bytes, above the 8388608 the client accepts. set_content also
            // announces the length up front.
            res.set_content(std::string(9u << 20, 'x'), "application/octet-stream");
        });
        // The same size without an announced length, so the client can notice the excess only
        // while the data arrives.
        server->Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 // Reached after 144 chunks of 64 KiB, if the client
                                                 // has not hung up before; a failed write returns
                                                 // false and ends the transfer.
                                                 if (offset >= (9u << 20)) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string chunk(64 * 1024, 'y');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        // The system picks a free port, so runs do not clash over a fixed one.
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([] { server->listen_after_bind(); });
        // Waits up to about a second (200 times 5 ms) for the listening thread to come up.
        for (int i = 0; i < 200 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    static void TearDownTestSuite() {
        // stop lets the listening call return, so the join can finish; the server may be freed
        // only after its thread has left it. Both checks cover a setup that ended early.
        if (server) server->stop();
        if (thread.joinable()) thread.join();
        server.reset();
        fs::remove_all(dir);
    }

    static std::string Url(const std::string& path) {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }

    // Steps frames until the awaiting task has resumed (or a wall-clock limit passes).
    Waiter* Await(std::shared_ptr<HttpRequest> request, double limitSeconds = 10) {
        // The waiter is returned even when the limit passed, so callers check resumed first.
        auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
        waiter->Await(request);
        // The runtime's clock is virtual but the network takes real time, so the limit uses the
        // steady clock and the loop sleeps between frames.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!waiter->resumed && std::chrono::steady_clock::now() < until) {
            runtime.Iterate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return waiter;
    }

    void SetUp() override {
        // The server's certificate is self-signed, so it serves as its own authority here.
        http.SetCaFile((dir / "server.pem").string());
        runtime.AddSubsystem(&http);
    }

    Runtime runtime{RuntimeConfig{.virtualClock = true}};
    Http http;

    static inline fs::path dir;
    static inline std::unique_ptr<httplib::SSLServer> server;
    static inline std::thread thread;
    static inline int port = 0;
    // Guards last, which the server writes and the tests read.
    static inline std::mutex mutex;
    static inline Received last;
};

TEST_F(HttpTest, FormPostSendsEveryFieldPercentEncodedInOrder) {
    auto request = http.PostForm(Url("/form"), {{"platform", "android"},
                                                {"mail", " "},
                                                {"mail_content", "刹车 坏了 & 50% = ok?"},
                                                {"stats", "{\"a\":[1,2]}"}});
    auto* waiter = Await(request);
    ASSERT_TRUE(waiter->resumed);
    EXPECT_TRUE(waiter->sawDone);
    EXPECT_EQ(waiter->sawError, "");
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->body, "thanks");
    std::lock_guard lock(mutex);
    EXPECT_EQ(last.path, "/form");
    EXPECT_EQ(last.contentType, "application/x-www-form-urlencoded; charset=utf-8");
    // Values are encoded byte by byte as UTF-8, and a space becomes %20, not a plus sign. For
    // example "50% = ok?" turns into 50%25%20%3D%20ok%3F.
    EXPECT_EQ(last.body,
              "platform=android&mail=%20&mail_content=%E5%88%B9%E8%BD%A6%20%E5%9D%8F%E4%BA%86%20%26%2050%25%"
              "20%3D%20ok%3F"
              "&stats=%7B%22a%22%3A%5B1%2C2%5D%7D");
}

TEST_F(HttpTest, RawPostKeepsBodyAndContentType) {
    // The uneven spacing is useful: a client that parsed and rewrote the JSON would not return
    // these exact bytes.
    const std::string body =
        R"({ "method": "view", "id": "foo", "params": { "app" : "G", "platform" : "android", "playerId" : "P" } })";
    auto request = http.PostRaw(Url("/json"), body, "application/json");
    auto* waiter = Await(request);
    ASSERT_TRUE(waiter->resumed);
    EXPECT_EQ(waiter->sawError, "");
    std::lock_guard lock(mutex);
    EXPECT_EQ(last.body, body);
    EXPECT_EQ(last.contentType, "application/json");
}

TEST_F(HttpTest, TextAndPictureDownloads) {
    auto text = http.Get(Url("/text"));
    auto picture = http.GetPicture(Url("/picture"));
    Await(text);
    // The picture may already have arrived during the frames spent on the text; a wait on a
    // finished request must still resume.
    Await(picture);
    ASSERT_TRUE(text->succeeded()) << text->error;
    EXPECT_EQ(text->body, "你好, world");
    ASSERT_TRUE(picture->succeeded()) << picture->error;
    ASSERT_EQ(picture->picture.width, 2);
    ASSERT_EQ(picture->picture.height, 2);
    // bottom row first: blue, white, then red, green
    const std::vector<std::uint8_t> expected = {0,   0, 255, 255, 255, 255, 255, 255,
                                                255, 0, 0,   255, 0,   255, 0,   255};
    EXPECT_EQ(picture->picture.pixels, expected);
}

// One way for a request to fail. The error need only contain the given fragment, and a status of 0
// means the status is not checked.
struct FailureCase {
    const char* name;
    std::function<std::shared_ptr<HttpRequest>(Http&)> send;
    const char* errorContains;
    long status;
};

TEST_F(HttpTest, FailuresReachTheAwaitingTaskAsErrors) {
    // A port that was just free and is closed again.
    int closedPort = 0;
    {
        // Binding with port 0 makes the system choose a free port, and getsockname reads back
        // which one. Once the socket is closed nothing listens there, so a connection is refused.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        closedPort = ntohs(addr.sin_port);
        ::close(fd);
    }
    const std::string unreachable = "https://127.0.0.1:" + std::to_string(closedPort) + "/";
    const std::vector<FailureCase> cases = {
        {"unreachable port", [&](Http& h) { return h.Get(unreachable); }, "connect", 0},
        {"time-out",
         [&](Http& h) {
             h.SetTimeout(0.3);
             return h.Get(Url("/slow"));
         },
         "imeout", 0},
        {"non-2xx answer", [&](Http& h) { return h.Get(Url("/missing")); }, "HTTP 404", 404},
        {"oversized body", [&](Http& h) { return h.Get(Url("/big")); }, "larger than 8388608 bytes", 0},
        {"oversized chunked body", [&](Http& h) { return h.Get(Url("/big-chunked")); },
         "larger than 8388608 bytes", 200},
        {"picture that is not a picture", [&](Http& h) { return h.GetPicture(Url("/not-a-picture")); },
         "not a picture", 200},
        {"untrusted certificate",
         [&](Http& h) {
             h.SetCaFile((dir / "stranger.pem").string());
             return h.Get(Url("/text"));
         },
         "certificate", 0},
        {"file address", [&](Http& h) { return h.Get("file:///etc/hostname"); }, "rotocol", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases change the time-out or the CA file on the shared client, so both are set
        // again before each one.
        http.SetTimeout(15);
        http.SetCaFile((dir / "server.pem").string());
        auto request = c.send(http);
        auto start = std::chrono::steady_clock::now();
        auto* waiter = Await(request);
        // A failed request has to wake its task just as a successful one does.
        ASSERT_TRUE(waiter->resumed);
        EXPECT_TRUE(waiter->sawDone);
        // Fragments such as "imeout" and "rotocol" leave out the first letter, so either
        // capitalisation matches.
        EXPECT_NE(waiter->sawError.find(c.errorContains), std::string::npos) << waiter->sawError;
        if (c.status != 0) {
            EXPECT_EQ(request->status, c.status);
        }
        EXPECT_FALSE(request->succeeded());
        // Well below the client's 15 s time-out, so a case cannot pass by merely running into that
        // general limit.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    }
}

// Here the variable request holds the client itself, and pending is the request. No runtime is
// involved, so Poll is called by hand.
TEST_F(HttpTest, RequestsInFlightAreCancelledWhenTheClientGoesAway) {
    auto request = std::make_unique<Http>(HttpSettings{.caFile = (dir / "server.pem").string()});
    auto pending = request->Get(Url("/slow"));
    // One step to get the transfer going; the slow answer is still 1.5 s away when the client is
    // destroyed.
    request->Poll();
    request.reset();
    // The shared pointer outlives the client, whose destruction must leave the request finished
    // with an error, or a task waiting on it would never resume.
    EXPECT_TRUE(pending->isDone());
    EXPECT_NE(pending->error.find("cancelled"), std::string::npos);
}

}  // namespace
