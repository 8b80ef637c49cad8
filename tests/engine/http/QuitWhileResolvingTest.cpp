// Quitting while a name is still being resolved. The name resolution of this test program is replaced
// (getaddrinfo is looked up in the program before the C library) so that one name never answers
// until the test lets it: the web client must shut down without waiting for that resolver.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string_view>

#include "engine/platform/Http.h"

namespace {
constexpr std::string_view SILENT_NAME = "resolver-never-answers.test";

std::mutex resolverMutex;
std::condition_variable resolverWake;
bool resolverReleased = false;
int resolversWaiting = 0;
}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    if (node != nullptr && std::string_view(node) == SILENT_NAME) {
        std::unique_lock lock(resolverMutex);
        ++resolversWaiting;
        resolverWake.notify_all();
        resolverWake.wait(lock, [] { return resolverReleased; });
        --resolversWaiting;
        return EAI_AGAIN;
    }
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node, service, hints, res);
}

TEST(HttpQuit, ShutsDownWithoutWaitingForAResolverThatNeverAnswers) {
    auto http = std::make_unique<eng::Http>();
    auto request = http->PostForm("http://" + std::string(SILENT_NAME) + "/stats", {{"event", "quit"}});
    {
        std::unique_lock lock(resolverMutex);
        for (int i = 0; i < 200 && resolversWaiting == 0; ++i) {
            lock.unlock();
            http->Poll();
            lock.lock();
            resolverWake.wait_for(lock, std::chrono::milliseconds(10), [] { return resolversWaiting > 0; });
        }
        ASSERT_EQ(resolversWaiting, 1) << "the request never reached the resolver";
    }
    // Shut down on another thread: if it waits for the resolver, it never ends until released below.
    auto shutdown = std::async(std::launch::async, [&] { http.reset(); });
    const bool finished = shutdown.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    bool resolverStillWaiting = false;
    {
        std::lock_guard lock(resolverMutex);
        resolverStillWaiting = resolversWaiting == 1;
        resolverReleased = true;
    }
    resolverWake.notify_all();
    shutdown.wait();
    EXPECT_TRUE(finished) << "the web client waited for the resolver";
    EXPECT_TRUE(resolverStillWaiting);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
}
