#pragma once
// One game world for the tests that build managers by hand: a runtime on the virtual clock, an in-memory
// store that survives restarts (as a device keeps it), a web client when asked for, and a managers tree
// made from a list of types in the order given. It resets the game's statics that a test may leave
// behind (the balance catalogue, the Tapjoy kit, the ad keys, the jobs and the workshop's car, the camera
// of sounds, the clock override and the time scale).
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "game/ads/TapjoySdk.h"
#include "game/ads/VuzodFiles.h"
#include "game/audio/common/MainCameraView.h"
#include "game/core/Manager.h"
#include "game/core/ManagersContainer.h"
#include "game/economy/GlobalData.h"
#include "game/model/modules/BalanceCatalogue.h"
#include "game/utils/LocalTime.h"
#include "game/utils/TimeScaleHelper.h"

namespace testsupport {

struct WorldOptions {
    bool virtualClock = true;
    bool developmentBuild = true;
    double frameTime = 1.0 / 60.0;
    bool web = false;           // a web client, stepped with the frames
    bool storeFlushes = false;  // the store writes at the end of each frame, as in the game
};

class TestWorld {
public:
    TestWorld() { ResetGameStatics(); }
    virtual ~TestWorld() {
        runtime.reset();
        ResetGameStatics();
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // A start of the game over the same store: a new runtime (and web client), no objects yet.
    void Restart(const WorldOptions& options = {}) {
        runtime.reset();
        http.reset();
        runtime =
            std::make_unique<eng::Runtime>(eng::RuntimeConfig{.virtualClock = options.virtualClock,
                                                              .frameTime = options.frameTime,
                                                              .developmentBuild = options.developmentBuild});
        runtime->SetService<eng::Prefs>(&prefs);
        if (options.web) {
            http = std::make_unique<eng::Http>();
            runtime->SetService<eng::Http>(http.get());
            runtime->AddSubsystem(http.get());
        }
        if (options.storeFlushes) runtime->AddSubsystem(&prefs);
    }

    // The managers tree with one object per type, named after it, in the order given; the container
    // initializes them in that order once the tree is complete.
    template <class... Managers>
    eng::GameObject* AddManagers() {
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        (eng::GameObject::Create(eng::ShortTypeName(typeid(Managers)), root->transform())
             ->AddComponent<Managers>(),
         ...);
        return root;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Iterate();
    }
    template <class M>
    static M* Get() {
        return Common::Managers::Manager::Get<M>();
    }

    // What one test may change of the game's statics and the next must not find.
    static void ResetGameStatics() {
        Common::Managers::SetBalanceCatalogueSource({});
        Common::Managers::ITapjoySdk::SetInstance(nullptr);
        Common::Managers::VuzodFiles::Forget();
        Common::Audio::MainCameraView::SetProvider(nullptr);
        Gameplay::GlobalData::currentJob.reset();
        Gameplay::GlobalData::generatedJobs.clear();
        Gameplay::GlobalData::repairCarScene.reset();
        LocalTime::SetNowOverride(std::nullopt);
        // The time scale is the running runtime's; a new runtime starts at 1.
        if (eng::Runtime::TryCurrent() != nullptr) TimeScaleHelper::SetTimeScale(1);
    }

    eng::Prefs prefs{""};
    std::unique_ptr<eng::Http> http;
    std::unique_ptr<eng::Runtime> runtime;
};

}  // namespace testsupport
