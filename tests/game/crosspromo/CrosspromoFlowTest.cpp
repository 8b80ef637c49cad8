// The icon's life against a loopback server: asking, showing, expiring, tapping, dragging, and the
// header limit.
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/crosspromo/CrosspromoWorld.h"
#include "tests/support/LogCapture.h"

namespace crosspromo_test {
namespace {

using eng::TouchPhase;

// The tests here ask the game for an icon, run frames by hand and compare what appears on screen
// with what the loopback server, the URL opener and the statistics recorded. The reply is set
// before Start, since the request goes out as soon as an icon is asked for. The game moves on only
// while frames run, so the tests wait with RunUntil for network events and with RunFor for timed
// behaviour. Durations are checked from both sides, just before and just after the expected
// moment.
class CrosspromoFlowTest : public CrosspromoWorld {
protected:
    // The place is a fraction of the canvas, so this asks for a centre at the far right edge and
    // at 0.6 of the height.
    void Ask() { manager()->TryToShowIconAt(canvas(), nullptr, {1.0f, 0.6f}); }
    eng::RectTransform* iconRect() { return icon()->transformAs<eng::RectTransform>(); }
    eng::vec2 IconCentre() { return iconRect()->screenRect().center(); }
    // The search resumes one character after each hit, so overlapping matches count separately.
    std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(CrosspromoFlowTest, DisabledCampaignShowsNothingAndSaysNothing) {
    server->SetReply(R"({"result": {"enabled": "false"}})");
    Start();
    Frame();
    testsupport::LogCapture log;
    Ask();
    // A count of 1 means only that the request arrived. Waiting for the download to stop as well
    // makes sure the reply was handled before the checks for silence.
    ASSERT_TRUE(RunUntil([&] { return server->count() == 1 && !controller()->connectionDownload->running; }));
    RunFor(0.5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u) << log.Find(eng::LogLevel::Warning, "");
    EXPECT_EQ(Stats().find("crosspromo"), std::string::npos);
    EXPECT_EQ(server->types().at(0), "application/json");
}

TEST_F(CrosspromoFlowTest, CampaignIsShownForItsDurationThenTheNextIsAskedFor) {
    server->SetReply(server->Campaign("store.example/game", "15"));
    Start();
    Frame();
    Ask();
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    const double shownAt = eng::Time::realtimeSinceStartupAsDouble();
    EXPECT_EQ(Count(Stats(), "\"crosspromoShown\""), 1u);
    const std::string view = server->requests().at(0);
    EXPECT_NE(
        view.find(
            R"("method": "view", "id": "foo", "params": { "app" : "repairshop", "platform" : "android")"),
        std::string::npos)
        << view;

    // 17 % of the longer side, on screen although asked for at the right edge.
    auto rect = iconRect()->screenRect();
    // 0.17 of 1280 is 217.6 pixels. Centred on x = 1280, the icon would reach to about 1389, so a
    // right edge within 1280 shows that it was moved inwards.
    EXPECT_NEAR(rect.width, 0.17f * 1280, 2.0f);
    EXPECT_LE(rect.xMax(), 1280.0f);
    EXPECT_GE(rect.x, 0.0f);
    EXPECT_NEAR(rect.center().y, 0.6f * 720, 2.0f);

    // The time already spent on the checks is subtracted, so this ends 14.5 s after the icon was
    // seen. The next 0.6 s lead to 15.1 s, just past the campaign's 15.
    RunFor(14.5 - (eng::Time::realtimeSinceStartupAsDouble() - shownAt));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(server->count(), 1u);
    RunFor(0.6);
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(RunUntil([&] { return server->count() == 2; }));
    EXPECT_EQ(Methods(), (std::vector<std::string>{"view", "view"}));
}

TEST_F(CrosspromoFlowTest, TapSendsClickAndOpensTheLinkOverHttps) {
    // Each link gets a restarted game. The server's and the opener's records are cleared first, so
    // the counts below start from zero.
    for (const char* link : {"store.example/game", "http://store.example/game"}) {
        server->Clear();
        opener.opened.clear();
        server->SetReply(server->Campaign(link, "600"));
        Start();
        Frame();
        Ask();
        ASSERT_TRUE(RunUntil([&] { return Shown(); }));
        Stats();
        const auto at = IconCentre();
        Touch(0, TouchPhase::Began, at);
        Touch(0, TouchPhase::Ended, at);
        // The checks at 0.4 s and 0.6 s bracket the half-second delay.
        RunFor(0.4);
        EXPECT_TRUE(opener.opened.empty()) << "the link opens half a second after the tap";
        RunFor(0.2);
        EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://store.example/game"})) << link;
        EXPECT_FALSE(Shown());
        ASSERT_TRUE(RunUntil([&] { return server->count() >= 3; }));
        // The click and the next "view" leave in the same frame on two connections: either may land first.
        auto methods = Methods();
        // The first "view" stays in place because it must come before the tap. Only the rest is
        // sorted, which puts "click" before "view" whatever the arrival order.
        std::sort(methods.begin() + 1, methods.end());
        EXPECT_EQ(methods, (std::vector<std::string>{"view", "click", "view"}));
        EXPECT_EQ(Count(Stats(), "\"crosspromoClicked\""), 1u);
    }
}

TEST_F(CrosspromoFlowTest, LongPressDragsWithoutOpeningAndTheIconDriftsBack) {
    server->SetReply(server->Campaign("store.example/game", "600"));
    Start();
    Frame();
    Ask();
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    RunFor(0.1);
    const eng::vec2 home = iconRect()->anchorMin();
    const auto at = IconCentre();
    Touch(3, TouchPhase::Began, at);
    // Each Touch runs a frame, so the finger moves 10 pixels per frame and ends 180 pixels to the
    // left, about 0.14 of the width. The checks below ask for a shift of only 0.05.
    for (int i = 1; i <= 18; ++i)
        Touch(3, TouchPhase::Moved, at + eng::vec2(-10.0f * static_cast<float>(i), 0));
    Touch(3, TouchPhase::Ended, at + eng::vec2(-180, 0));
    EXPECT_LT(iconRect()->anchorMin().x, home.x - 0.05f) << "the icon follows the finger";
    RunFor(1.0);
    EXPECT_LT(iconRect()->anchorMin().x, home.x - 0.05f) << "it stays near the finger for a second";
    RunFor(1.0);
    // Two seconds after release the icon must be within 0.005 of its old anchor, about 6 pixels on
    // a canvas 1280 wide.
    EXPECT_NEAR(iconRect()->anchorMin().x, home.x, 0.005f) << "then drifts home";
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Methods(), (std::vector<std::string>{"view"}));
}

TEST_F(CrosspromoFlowTest, SecondRequestBeforeTheCampaignArrivesReplacesTheFirstWithOneView) {
    server->SetReply(server->Campaign("store.example/game", "600"));
    Start();
    Frame();
    Ask();
    // No frame runs between the two requests, so the first is still waiting for its campaign when
    // the second arrives.
    manager()->TryToShowIconAt(canvas(), nullptr, {0.2f, 0.3f});
    EXPECT_TRUE(controller()->instanceWaitingToBeStarted());
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    RunFor(0.5);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"view"}));
    // 0.2 of 1280 is 256, far from the right edge where the first request would have put the icon.
    EXPECT_NEAR(IconCentre().x, 0.2f * 1280, 2.0f) << "the second request's place";
    EXPECT_EQ(Count(Stats(), "\"crosspromoShown\""), 1u);
}

TEST_F(CrosspromoFlowTest, HeaderIsShownForTheFirstTenIconsOnly) {
    server->SetReply(server->Campaign("store.example/game", "600"));
    Start();
    Frame();
    std::vector<std::string> headers;
    // Eleven rounds are one more than the limit: indices 0 to 9 should carry the header and index
    // 10 should not.
    for (int i = 0; i < 11; ++i) {
        Ask();
        ASSERT_TRUE(RunUntil([&] { return Shown(); })) << i;
        headers.push_back(icon()->GetComponentsInChildren<eng::Text>(true).front()->text());
    }
    const std::string header =
        Common::Managers::Manager::Get<Common::Managers::TranslationsManager>()->GetText("crosspromo.header",
                                                                                         "SEE OTHER GAMES");
    // An empty translation would make the headers with and without text look alike, and the
    // comparisons below would prove nothing.
    EXPECT_FALSE(header.empty());
    EXPECT_EQ(headers.front(), header);
    EXPECT_EQ(headers[9], header);
    EXPECT_EQ(headers[10], "");
    EXPECT_EQ(prefs.GetInt("crosspromo.header.texts.shown"), 10);
}

TEST_F(CrosspromoFlowTest, PictureThatDoesNotDecodeMeansNoCampaign) {
    server->SetReply(server->Campaign("store.example/game", "600", "broken.png"));
    Start();
    Frame();
    testsupport::LogCapture log;
    Ask();
    // No icon will appear to wait for, so the warning marks the moment when the picture was
    // rejected.
    ASSERT_TRUE(RunUntil([&] { return !log.Find(eng::LogLevel::Warning, "non-valid texture").empty(); }));
    EXPECT_NE(log.Find(eng::LogLevel::Warning, "downloading texture WWW Error"), "");
    EXPECT_FALSE(Shown());
}

TEST_F(CrosspromoFlowTest, CloseButtonAndAdFreeAndHiding) {
    server->SetReply(server->Campaign("store.example/game", "600"));
    Start();
    Frame();
    auto* model = Common::Managers::Manager::Get<Common::Managers::ModelManager>();
    // The setting is changed before the icon is asked for, so that it is in force when the icon is
    // built.
    model->settings()->SetBool("common.crosspromo.xbutton.enabled", true);
    Ask();
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    auto buttons = icon()->GetComponentsInChildren<eng::Button>(true);
    ASSERT_FALSE(buttons.empty());
    EXPECT_TRUE(buttons.front()->gameObject()->activeSelf());
    manager()->EnableInstance(false);
    // Hiding keeps the object alive. Shown would still be true here, so the active flag is checked
    // instead.
    EXPECT_FALSE(icon()->activeSelf());
    manager()->EnableInstance(true);
    buttons.front()->Press();
    EXPECT_FALSE(Shown());
    // One second is longer than the half-second delay between a tap and its link, so a link opened
    // by mistake would be recorded by now.
    RunFor(1);
    EXPECT_TRUE(opener.opened.empty()) << "closing is not a tap";

    model->modulesContext()->isAdsFree = true;
    // A download still running from before the ad-free switch is given time to finish, so that the
    // next Ask is judged by itself.
    RunUntil([&] { return !controller()->connectionDownload->running; });
    Ask();
    RunFor(1);
    EXPECT_FALSE(Shown()) << "no icon when ad-free";
}

}  // namespace
}  // namespace crosspromo_test
