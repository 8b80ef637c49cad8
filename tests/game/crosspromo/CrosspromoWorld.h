/*
 * One server lives as long as the test suite, while each test gets its own settings from SetUp and
 * its own game from Start. A test sets the reply, calls Start and asks the manager for an icon.
 * The game then advances only through Frame and the helpers that loop over frames. Results are
 * read from the server's record of requests, the recording opener and icon(), which follows the
 * controller to the spawned object. TearDown lets open requests finish before the game is
 * destroyed.
 */
#pragma once
// A fresh game for the cross-promotion tests: a loopback HTTPS cross-promotion server (certificate made
// for this run) whose reply to "view" the test sets, serving a small PNG; the web client trusting it;
// the icon template and translations registered; a canvas with an event system; a URL opener that
// records what it is asked to open; and the managers the cross-promotion reads.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/Translations.h"
#include "content/ui/CrosspromoLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "game/core/ManagersContainer.h"
#include "game/crosspromo/CrosspromoController.h"
#include "game/crosspromo/CrosspromoManager.h"
#include "game/localization/TranslationsManager.h"
#include "game/model/ConnectionInfoManager.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/BalanceCatalogue.h"
#include "game/telemetry/StatsManager.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/TestWorld.h"

namespace crosspromo_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Returns the encoded file as bytes in a string, ready to be used as a response body.
inline std::string SmallPng() {
    // 64 x 64: a white wheel on orange, something to recognise on a screenshot.
    constexpr int SIDE = 64;
    std::vector<unsigned char> px;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // With pixels numbered 0 to 63 the middle lies between 31 and 32, hence 31.5.
            const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // White covers a ring between radius 12 and 24 and a hub below 5. Pixel (51, 31) is
            // about 19.5 from the middle and falls in the ring, while the corner at about 44.5
            // stays orange.
            if ((r < 24 && r > 12) || r < 5)
                px.insert(px.end(), {250, 250, 245, 255});
            else
                px.insert(px.end(), {236, 132, 44, 255});
        }
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // The encoder hands its output to this callback, which appends to the string passed as
            // context. Appending keeps the result right even if the data comes in several pieces.
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, SIDE, SIDE, 4, px.data(), SIDE * 4);
    return out;
}

// The loopback server with the cross-promotion routes: the campaign reply to "/crosspromo", the
// statistics posts answered, and a picture that decodes and one that does not.
class CrosspromoServer {
public:
    CrosspromoServer()
        : server([](httplib::SSLServer& s) {
              s.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(SmallPng(), "image/png");
              });
              // The response claims to be a PNG and is a normal success, so the fault shows only
              // when the picture is decoded.
              s.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content("<html>not a picture</html>", "image/png");
              });
          }) {
        // Until a test sets its own reply, the server answers with an object without "result",
        // which the parser treats as no campaign.
        SetReply("{}");
    }
    bool running() const { return server.running(); }
    std::string base() const { return server.base(); }
    std::string caFile() const { return server.caFile(); }
    // A campaign with the server's own picture.
    std::string Campaign(const std::string& href, const std::string& duration = "15",
                         const std::string& image = "icon.png") const {
        // base() ends in a slash, so the file name follows directly. The values are inserted
        // without escaping, so a quote in one of them would break the JSON. The duration is sent
        // as text.
        return R"({"result": {"enabled": "true", "imageUrl": ")" + base() + image + R"(", "hrefUrl": ")" +
               href + R"(", "campaignId": "c7", "bannerId": "b2", "duration": ")" + duration + R"("}})";
    }
    void SetReply(std::string text) { server.SetReply("/crosspromo", std::move(text)); }
    // The bodies and content types of the cross-promotion requests, in arrival order.
    std::vector<std::string> requests() { return Of(&testsupport::Received::body); }
    std::vector<std::string> types() { return Of(&testsupport::Received::contentType); }
    std::size_t count() { return requests().size(); }
    void Clear() { server.Clear(); }

private:
    // The member pointer chooses which field is collected. Filtering by path keeps picture
    // downloads and statistics posts out, so count() tells only how many cross-promotion requests
    // came in.
    std::vector<std::string> Of(std::string testsupport::Received::*field) {
        std::vector<std::string> out;
        for (auto& r : server.requests())
            if (r.path == "/crosspromo") out.push_back(r.*field);
        return out;
    }

    testsupport::LoopbackServer server;
};

class RecordingOpener final : public eng::UrlOpener {
public:
    // Reports success without opening anything, so the game goes on as after a real opening.
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class CrosspromoWorld : public ::testing::Test, protected testsupport::TestWorld {
protected:
    // Runs once per suite. The server is shared by its tests, which is why SetUp clears the
    // requests left by the test before.
    static void SetUpTestSuite() {
        server = std::make_unique<CrosspromoServer>();
        ASSERT_TRUE(server->running());
        eng::Device::SetIdentifierFolder(fs::temp_directory_path().string());
    }
    static void TearDownTestSuite() { server.reset(); }

    // Everything here must be in place before Start creates the game, in particular the addresses
    // and the certificate file in the environment.
    void SetUp() override {
        server->Clear();
        ::setenv("REPAIRSHOP_HOME_URL", server->base().c_str(), 1);
        ::setenv("REPAIRSHOP_CROSSPROMO_URL", (server->base() + "crosspromo").c_str(), 1);
        ::setenv("REPAIRSHOP_CA_FILE", server->caFile().c_str(), 1);
        Common::Managers::SetBalanceCatalogueSource([] { return Common::Managers::BalanceCatalogue{3, 4}; });
        eng::Device::SetUrlOpener(&opener);
        // The tests' expected pixel positions are worked out from this size.
        eng::Screen::SetResolution(1280, 720);
        eng::Input::Reset();
    }
    void TearDown() override {
        // A test that never called Start has no runtime, and Settle would use a null pointer.
        if (runtime) Settle();
        runtime.reset();
        // The opener is a member of this fixture and is about to be destroyed, so the device must
        // not keep its address.
        eng::Device::SetUrlOpener(nullptr);
        ResetGameStatics();
        eng::Input::Reset();
        for (const char* v : {"REPAIRSHOP_HOME_URL", "REPAIRSHOP_CROSSPROMO_URL", "REPAIRSHOP_CA_FILE"})
            ::unsetenv(v);
    }

    // May be called again within a test to get a restarted game. Requests of the old one are given
    // time to finish first, and canvasObject is then replaced.
    void Start() {
        if (runtime) Settle();
        Restart({.web = true});
        content::RegisterTranslations();
        content::ui::RegisterCrosspromoLayout();
        {
            // The canvas is created while the new runtime is the current one for construction. The
            // scope closes before the managers are added.
            eng::Runtime::ConstructionScope scope(*runtime);
            canvasObject = eng::ui::CreateCanvas();
        }
        using namespace Common::Managers;
        AddManagers<TranslationsManager, ModelManager, ConnectionInfoManager, StatsManager,
                    Common::Crosspromo::CrosspromoManager>();
    }

    // Usable only after Start, since canvasObject is null until then.
    eng::Canvas* canvas() const { return canvasObject->GetComponent<eng::Canvas>(); }
    Common::Crosspromo::CrosspromoManager* manager() {
        return Common::Managers::Manager::Get<Common::Crosspromo::CrosspromoManager>();
    }
    KorCommon::Crosspromo::CrosspromoController* controller() {
        return KorCommon::Crosspromo::CrosspromoController::instance();
    }
    // Gives null when there is no controller, no current instance or no spawned object. The icon
    // can disappear in any frame, so fetch it again after running frames.
    eng::GameObject* icon() {
        auto* c = controller();
        auto* instance = c != nullptr ? c->currentInstance() : nullptr;
        return instance != nullptr ? instance->iconCreator.spawnedIconGO.Get() : nullptr;
    }
    // Only the cross-promotion requests ("view" or "click") in the order received.
    std::vector<std::string> Methods() {
        std::vector<std::string> methods;
        // Any body without the click text counts as "view". The match includes the space after the
        // colon, so it depends on the exact form of the request body.
        for (const auto& body : server->requests())
            methods.push_back(body.find("\"method\": \"click\"") != std::string::npos ? "click" : "view");
        return methods;
    }
    std::string Stats() {
        return Common::Managers::Manager::Get<Common::Managers::StatsManager>()->DequeueToJSON();
    }

    void Frame() {
        std::vector<eng::PlatformEvent> none;
        // No platform events are passed in. Touches come through InjectTouch instead, and input is
        // processed before the game's own step.
        eng::Input::ProcessEvents(none, static_cast<float>(eng::Time::realtimeSinceStartupAsDouble()));
        runtime->Iterate();
    }
    void Touch(int finger, eng::TouchPhase phase, eng::vec2 at) {
        // Each phase gets a frame of its own, so the beginning and the end of a tap are never seen
        // in the same frame.
        eng::Input::InjectTouch(finger, phase, at);
        Frame();
    }
    // Frames until the predicate holds or a wall-clock limit passes.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 10) {
        const auto until = Clock::now() + std::chrono::duration<double>(limitSeconds);
        // The predicate is called before each frame and once more at the end, so it should not
        // change anything. One that already holds runs no frame.
        while (!done() && Clock::now() < until) {
            Frame();
            // The short pause leaves processor time for the server's threads.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void RunFor(double seconds) {
        // The span is measured on the game's clock, not on the steady clock used for limits. Zero
        // or a negative number of seconds runs no frame.
        const double until = eng::Time::realtimeSinceStartupAsDouble() + seconds;
        while (eng::Time::realtimeSinceStartupAsDouble() < until) Frame();
    }
    // Lets requests in flight land.
    void Settle(double wallSeconds = 2) {
        const auto until = Clock::now() + std::chrono::duration<double>(wallSeconds);
        // Ends as soon as no request is active and otherwise gives up quietly at the limit. It
        // needs a live runtime and steps it without processing input.
        while (Clock::now() < until && http->activeCount() > 0) {
            runtime->Iterate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Tells whether the icon exists, not whether it is visible: a hidden icon still counts as
    // shown.
    bool Shown() { return icon() != nullptr; }

    // Static because the suite's setup and teardown run without a fixture object.
    static inline std::unique_ptr<CrosspromoServer> server;
    RecordingOpener opener;
    eng::GameObject* canvasObject = nullptr;
};

}  // namespace crosspromo_test
