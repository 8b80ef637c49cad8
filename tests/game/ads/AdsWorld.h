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

namespace ads_test {

class AdsWorld : public ::testing::Test {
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
        Common::Managers::ITapjoySdk::SetInstance(nullptr);
        Common::Managers::VuzodFiles::Forget();
        Common::Managers::SetBalanceCatalogueSource({});
        ::unsetenv("REPAIRSHOP_HOME_URL");
    }

    // A start of the game over the same store: the managers tree, the session number counted up.
    void Start(int sessionNo = 2) {
        runtime.reset();
        http.reset();
        runtime = std::make_unique<eng::Runtime>(
            eng::RuntimeConfig{.virtualClock = true, .developmentBuild = true});
        http = std::make_unique<eng::Http>();
        runtime->SetService<eng::Prefs>(&prefs);
        runtime->SetService<eng::Http>(http.get());
        runtime->AddSubsystem(http.get());
        prefs.SetInt(Common::PlayerSession::KEY, sessionNo - 1);
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        auto add = [&]<class M>(M*) {
            return eng::GameObject::Create(eng::ShortTypeName(typeid(M)), root->transform())
                ->AddComponent<M>();
        };
        using namespace Common::Managers;
        add(static_cast<ModelManager*>(nullptr));
        add(static_cast<ConnectionInfoManager*>(nullptr));
        add(static_cast<AdMobManager*>(nullptr));
        add(static_cast<HeyzapManager*>(nullptr));
        add(static_cast<HeyzapManagerV2*>(nullptr));
        add(static_cast<TapjoyManager*>(nullptr));
        add(static_cast<StatsManager*>(nullptr));
        add(static_cast<LocalNotificationsManager*>(nullptr));
        add(static_cast<RetentionNotificationsManager*>(nullptr));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Iterate();
    }
    template <class M>
    M* Get() {
        return Common::Managers::Manager::Get<M>();
    }
    Common::Model::Settings& Model() { return *Get<Common::Managers::ModelManager>()->settings(); }
    // The statistics reported so far (their server-side ids and fields), emptying the queue.
    std::string Stats() { return Get<Common::Managers::StatsManager>()->DequeueToJSON(); }

    eng::Prefs prefs{""};
    Common::Managers::DesktopTapjoySdk tapjoy;
    std::unique_ptr<eng::Http> http;
    std::unique_ptr<eng::Runtime> runtime;
};

// How often a question answers true in `draws` tries.
template <class F>
int CountTrue(int draws, F&& question) {
    int n = 0;
    for (int i = 0; i < draws; ++i) n += question() ? 1 : 0;
    return n;
}

}  // namespace ads_test
