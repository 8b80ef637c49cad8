// Local and retention notifications through the desktop notification store: the retention set and its
// texts, what opening from a notification reports, and the ids that cancel-all frees.
#include <chrono>

#include "engine/platform/Device.h"
#include "game/notifications/AndroidNotificationsProvider.h"
#include "game/notifications/RetentionNotificationsTextsModule.h"
#include "tests/game/ads/AdsWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace ads_test {
namespace {

using namespace Common::Managers;
using Common::Notifications::AndroidNotificationsProvider;

// Kept in 64 bits because 30 days are 2,592,000,000 ms, more than a 32-bit int can hold.
constexpr std::int64_t DAY_MS = 24LL * 3600 * 1000;

// Each search resumes one character after the last hit, so overlapping matches count too: "aa"
// occurs twice in "aaa". Callers include the closing quote, since "notificationOpened" is also the
// beginning of "notificationOpenedUnique".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Calling StartWithTexts twice in one test plays two launches of the same installation, with prefs
// and scheduled notifications carried over.
class NotificationsTest : public AdsWorld {
protected:
    eng::DesktopNotificationPlugin& device() { return eng::DesktopNotificationPlugin::Desktop(); }
    // A start with these retention texts in the stored model; runs until the set is scheduled.
    void StartWithTexts(std::map<int, std::string> texts) {
        // The texts are written after the start and before the frames in which the retention set
        // is scheduled; set any later, they would miss it.
        Start();
        for (auto& [days, text] : texts)
            Model().SetString(RetentionNotificationsTextsModule::keyRetentionText(days), text);
        Frames(30);
    }
};

TEST_F(NotificationsTest, OnlyTheDaysWithATextAreScheduledLongestFirst) {
    // Days 1 and 7 get no text and must be skipped. The map hands over day 3 first, so the 30-day
    // entry at index 0 shows that scheduling has its own order.
    StartWithTexts({{3, "你的车还在等你"}, {30, "好久不见"}});
    EXPECT_EQ(Get<RetentionNotificationsManager>()->state, RetentionNotificationsManager::State::DONE);
    auto scheduled = device().Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].callbackData, "retention.30d");
    EXPECT_EQ(scheduled[0].message, "好久不见");
    // Two seconds of tolerance cover the time that passes during the run and the rounding to whole
    // seconds.
    EXPECT_NEAR(static_cast<double>(scheduled[0].delayMs), 30.0 * DAY_MS, 2000.0);
    EXPECT_EQ(scheduled[1].callbackData, "retention.3d");
    EXPECT_NEAR(static_cast<double>(scheduled[1].delayMs), 3.0 * DAY_MS, 2000.0);
    for (const auto& n : scheduled) {
        EXPECT_EQ(n.title, eng::Device::productName());
        EXPECT_EQ(n.ticker, n.message);
        EXPECT_EQ(n.delayMs % 1000, 0) << "whole seconds";
        EXPECT_EQ(n.backgroundColor, 0xFFFFFF);
        EXPECT_EQ(n.smallIcon, "notify_icon_small");
        // Sound and lights on, vibration off, execute mode 0; comparing them as one vector shows
        // all four values when one differs.
        EXPECT_EQ((std::vector<int>{n.sound, n.vibrate, n.lights, n.executeMode}),
                  (std::vector<int>{1, 0, 1, 0}));
    }
    // An id counts as taken while its "notification-id-N" key exists in the prefs; the key holds
    // the notification's title.
    EXPECT_EQ(prefs.GetString("notification-id-0"), eng::Device::productName());
    EXPECT_TRUE(prefs.HasKey("notification-id-1"));
    EXPECT_NE(Stats().find("notificationsAccepted"), std::string::npos) << "the first authorisation ever";
}

TEST_F(NotificationsTest, EveryStartReplacesTheSetAndCancelAllFreesTheIds) {
    StartWithTexts({{1, "a"}, {3, "b"}, {7, "c"}, {30, "d"}});
    ASSERT_EQ(device().Scheduled().size(), 4u);
    // The second launch has one text only, so the three other notifications left from the first
    // must disappear.
    StartWithTexts({{1, "a"}});
    auto scheduled = device().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 0) << "the next notification after cancel-all gets id 0 again";
    EXPECT_FALSE(prefs.HasKey("notification-id-1"));
    EXPECT_EQ(Stats().find("notificationsAccepted"), std::string::npos) << "reported once per installation";
}

TEST_F(NotificationsTest, AfterOpeningFromOneKindOnlyLongerOnesAreScheduled) {
    // The key is a fixed prefix followed by the callback data of the opened kind. With 7 days
    // opened, the 1, 3 and 7 day reminders are left out and only 30 remains.
    prefs.SetInt("retention.notification.already.opened.retention.7d", 1);
    StartWithTexts({{1, "a"}, {3, "b"}, {7, "c"}, {30, "d"}});
    auto scheduled = device().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].callbackData, "retention.30d");
}

TEST_F(NotificationsTest, OpeningFromANotificationIsReportedEachTimeAndUniquelyOnce) {
    // Set before the start, because the opening is reported during launch. It stays set for the
    // second launch below, which therefore reports another opening, but not another unique one.
    device().SetOpenedFrom("retention.3d");
    StartWithTexts({{30, "d"}});
    std::string stats = Stats();
    EXPECT_EQ(Occurrences(stats, "\"notificationOpened\""), 1u) << stats;
    EXPECT_EQ(Occurrences(stats, "\"notificationOpenedUnique\""), 1u) << stats;
    EXPECT_NE(stats.find("\"notificationtype\" : \"retention.3d\""), std::string::npos) << stats;

    StartWithTexts({{30, "d"}});
    stats = Stats();
    EXPECT_EQ(Occurrences(stats, "\"notificationOpened\""), 1u) << stats;
    EXPECT_EQ(Occurrences(stats, "\"notificationOpenedUnique\""), 0u) << stats;
    ASSERT_EQ(device().Scheduled().size(), 1u) << "the 30-day reminder comes before the opened kind";
    EXPECT_EQ(device().Scheduled()[0].callbackData, "retention.30d");
}

TEST_F(NotificationsTest, UnknownOpeningDataReportsNothing) {
    device().SetOpenedFrom("promo.summer");
    StartWithTexts({{1, "a"}});
    // Searched without quotes, so this rules out the unique event as well. The unknown data does
    // not hold back the 1-day reminder either.
    EXPECT_EQ(Stats().find("notificationOpened"), std::string::npos);
    EXPECT_EQ(device().Scheduled().size(), 1u);
}

TEST_F(NotificationsTest, RequestsWaitForAuthorisationAndRunInOrder) {
    Start();
    auto* local = Get<LocalNotificationsManager>();
    const auto later = std::chrono::system_clock::now() + std::chrono::hours(1);
    // Three requests are queued: schedule "x", cancel everything, schedule "y". The first frame
    // only authorises and the second runs the whole queue.
    local->ScheduleLocalNotification("x", "t", "b", later);
    local->CancelAllNotifications();
    local->ScheduleLocalNotification("y", "t", "b", later);
    EXPECT_EQ(local->scheduledActions().size(), 3u);
    EXPECT_TRUE(device().Scheduled().empty()) << "nothing before the provider's authorisation";
    Frames(1);
    EXPECT_TRUE(local->authorized);
    EXPECT_TRUE(device().Scheduled().empty()) << "the authorising pass does nothing else";
    Frames(1);
    auto scheduled = device().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].callbackData, "y");
    // "x" took id 0, the cancel freed it and "y" took it again. In any other order "y" would have
    // another id or be gone.
    EXPECT_EQ(scheduled[0].id, 0);
}

TEST_F(NotificationsTest, ProviderTakesTheFirstFreeIdAndCancelAllStopsAtTheFirstGap) {
    Start();
    AndroidNotificationsProvider provider;
    const auto later = std::chrono::system_clock::now() + std::chrono::minutes(5);
    // The ids handed out are 0, 1 and 2, each the lowest without a key in the prefs.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(provider.ScheduleNotification("d", "t", "b", later), i);
    prefs.DeleteKey("notification-id-1");
    EXPECT_EQ(provider.ScheduleNotification("d", "t", "b", later), 1);
    // Leaves 0 and 2 taken with a gap at 1. Cancel-all frees 0, meets the gap and stops, so 2
    // keeps its key.
    prefs.DeleteKey("notification-id-1");
    provider.CancelAllNotifications();
    EXPECT_FALSE(prefs.HasKey("notification-id-0"));
    EXPECT_TRUE(prefs.HasKey("notification-id-2")) << "the scan stops at the first free id";

    // Occupies every id below the limit, so the provider finds none free and answers -1.
    for (int i = 0; i < AndroidNotificationsProvider::MAX_NOTIFICATIONS; ++i)
        prefs.SetString("notification-id-" + std::to_string(i), "t");
    EXPECT_EQ(provider.ScheduleNotification("d", "t", "b", later), -1);
}

TEST_F(NotificationsTest, TextForAnUndefinedDelayIsReported) {
    Start();
    testsupport::LogCapture log;
    // The delays used in these tests are 1, 3, 7 and 30 days; 14 is not defined, so the text is
    // refused with a warning.
    Get<RetentionNotificationsManager>()->SetTextForRetentionNotification(14, "x");
    EXPECT_EQ(log.Find(eng::LogLevel::Warning, "14"),
              "Couldn't set texts for retention notification with days 14. It is not defined in "
              "RetentionNotificationsManager!");
}

TEST_F(NotificationsTest, DesktopStoreKeepsNotificationsInAFileBesideTheStore) {
    testsupport::TempDir dir;
    eng::Runtime runtime;
    eng::Prefs fileStore(dir / "prefs.db");
    // The plugin derives its file name from the current prefs store, so this service has to be
    // replaced before the first notification is set.
    runtime.SetService<eng::Prefs>(&fileStore);
    auto& plugin = device();
    plugin.SetNotification(4, "retention.1d", 86'400'000, "修车铺", "回来看看", "回来看看", 1, 0, 1, "",
                           "notify_icon_small", 0xFFFFFF, 0, "Main");
    plugin.SetRepeatingNotification(5, "daily", 1000, "t", "m", "m", 60'000, 1, 0, 1, "", "s", 0, "Main");
    // Looks for the raw characters, so the text must be written unescaped.
    EXPECT_NE(testsupport::ReadFile(dir / "prefs.db.notifications.json").find("回来看看"), std::string::npos);
    auto scheduled = plugin.Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].message, "回来看看");
    EXPECT_EQ(scheduled[1].repeatIntervalMs, 60'000);
    plugin.CancelNotification(4);
    EXPECT_EQ(plugin.Scheduled().size(), 1u);

    testsupport::LogCapture log;
    // Overwritten behind the plugin's back: the next Scheduled call reads the file again, and
    // damaged content gives an empty list and a warning, not an exception.
    testsupport::WriteFile(dir / "prefs.db.notifications.json", "{ damaged");
    EXPECT_TRUE(plugin.Scheduled().empty());
    EXPECT_NE(log.Find(eng::LogLevel::Warning, "damaged"), "");
}

}  // namespace
}  // namespace ads_test
