#pragma once
// A fresh game for the ad, notification and prompt tests: the virtual clock, an in-memory store (kept
// across Restart, as a device keeps it), a web client aimed at a closed loopback port, the desktop
// Tapjoy kit and notification store reset, and the managers tree in the game's order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Http.h"
#include "engine/platform/NotificationPlugin.h"
#include "engine/platform/Prefs.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/DesktopTapjoySdk.h"
#include "game/ads/HeyzapManager.h"
#include "game/ads/HeyzapManagerV2.h"
#include "game/ads/TapjoyManager.h"
#include "game/ads/VuzodFiles.h"
#include "game/core/ManagersContainer.h"
#include "game/core/PlayerSession.h"
#include "game/model/ConnectionInfoManager.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/BalanceCatalogue.h"
#include "game/notifications/LocalNotificationsManager.h"
#include "game/notifications/RetentionNotificationsManager.h"
#include "game/telemetry/StatsManager.h"
#include "tests/support/TestWorld.h"

namespace ads_test {

class AdsWorld : public ::testing::Test, protected testsupport::TestWorld {
protected:
    void SetUp() override {
        ::setenv("REPAIRSHOP_HOME_URL", "https://127.0.0.1:1/", 1);
        Common::Managers::SetBalanceCatalogueSource([] { return Common::Managers::BalanceCatalogue{3, 4}; });
        Common::Managers::VuzodFiles::LoadFromText(
            R"({"repairshop": {"strings": {"tapjoy.android.sdkkey": "  key-for-tests \n"}}})");
        tapjoy.Reset();
        Common::Managers::ITapjoySdk::SetInstance(&tapjoy);
        eng::DesktopNotificationPlugin::Desktop().Reset();
    }
    void TearDown() override {
        runtime.reset();
        ResetGameStatics();
        ::unsetenv("REPAIRSHOP_HOME_URL");
    }

    // A start of the game over the same store: the managers tree, the session number counted up.
    void Start(int sessionNo = 2) {
        Restart({.web = true});
        prefs.SetInt(Common::PlayerSession::KEY, sessionNo - 1);
        using namespace Common::Managers;
        AddManagers<ModelManager, ConnectionInfoManager, AdMobManager, HeyzapManager, HeyzapManagerV2,
                    TapjoyManager, StatsManager, LocalNotificationsManager, RetentionNotificationsManager>();
    }
    Common::Model::Settings& Model() { return *Get<Common::Managers::ModelManager>()->settings(); }
    // The statistics reported so far (their server-side ids and fields), emptying the queue.
    std::string Stats() { return Get<Common::Managers::StatsManager>()->DequeueToJSON(); }

    Common::Managers::DesktopTapjoySdk tapjoy;
};

// How often a question answers true in `draws` tries.
template <class F>
int CountTrue(int draws, F&& question) {
    int n = 0;
    for (int i = 0; i < draws; ++i) n += question() ? 1 : 0;
    return n;
}

}  // namespace ads_test
