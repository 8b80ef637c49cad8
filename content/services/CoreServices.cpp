/*
 * Connects the screens to sound, music, player progress and the leaderboards switch through the
 * shared ScreenServices object, and sets two global hooks: the camera view for positioned sounds
 * and the listener for coin changes. Managers are found when a slot or hook is called, so an
 * absent one leads to silence, false or no refresh.
 */
#include "content/services/CoreServices.h"

#include "engine/render/Camera.h"
#include "game/audio/ClipsManager.h"
#include "game/audio/GameSound.h"
#include "game/audio/MixersManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/common/MainCameraView.h"
#include "game/audio/common/Sound.h"
#include "game/core/FindManager.h"
#include "game/core/ScreenServices.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/UpgradesConfig.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/LeaderboardsModule.h"
#include "game/screens/kit/CommonUIManager.h"

namespace content::services {

namespace {

// Managers are looked up at the point of use, and never through a temporary container.
using Common::Managers::FindManager;

// Takes the sound as a plain int and casts it to GameSound, so the caller must pass a value of
// that enum. Without a clips manager or a clip for the sound, it returns before playing.
void PlayGuiSound(int gameSound) {
    auto* clips = FindManager<Gameplay::Audio::ClipsManager>();
    if (clips == nullptr) return;
    Common::Audio::Sound sound;
    sound.clip = clips->GetClipFor(static_cast<Gameplay::Audio::GameSound>(gameSound));
    if (!sound.clip) return;
    // The mixer group is optional: without a mixers manager the sound still plays, with the group
    // left at its default.
    if (auto* mixers = FindManager<Gameplay::Audio::MixersManager>()) sound.mixerGroup = mixers->uiMixerGroup;
    sound.panStereo = 0;
    sound.Play();
}
}  // namespace

void InstallCoreServices() {
    auto& s = ScreenServices::Get();
    s.playGuiSound = PlayGuiSound;
    s.playMusic = [] {
        if (auto* music = FindManager<Gameplay::Audio::MusicManager>()) music->Play();
    };
    s.settleDeliveries = [] { Gameplay::DeliveryData::Update(); };
    s.coins = [] { return Gameplay::GlobalData::coins(); };
    s.partCount = [](const std::string& key) { return Gameplay::GlobalData::PartCount(key); };
    // Returns an empty list when the upgrades configuration is absent, and leaves out entries
    // whose tool reference is null.
    s.toolNames = [] {
        std::vector<std::string> names;
        if (auto* upgrades = Gameplay::GameConfig::upgradesConfig.Get())
            for (auto& tool : upgrades->toolsDetails)
                if (auto* t = tool.Get()) names.push_back(t->toolName);
        return names;
    };
    s.currentGarage = [] { return Gameplay::GlobalData::currentGarage(); };
    s.leaderboardsEnabled = [] {
        auto* model = FindManager<Common::Managers::ModelManager>();
        return model != nullptr && model->leaderboards != nullptr &&
               model->leaderboards->LeaderboardsEnabled();
    };
    // Positioned sounds take their volume and pan from where the main camera sees them.
    Common::Audio::MainCameraView::SetProvider([]() -> std::optional<Common::Audio::MainCameraView> {
        eng::Camera* cam = eng::Camera::main();
        // No main camera means no view, which the empty optional tells the caller.
        if (cam == nullptr) return std::nullopt;
        std::optional<Common::Audio::MainCameraView> view(std::in_place);
        view->position = cam->transform()->position();
        view->screenWidth = static_cast<float>(cam->pixelWidth());
        // The function stored in the view can be called after this one has returned, so it keeps a
        // handle and tests it each time. If the camera is gone by then, it returns the zero point
        // instead of using a dead pointer.
        eng::Handle<eng::Camera> handle = cam;
        view->worldToScreenPoint = [handle](const eng::vec3& p) {
            return handle ? handle->WorldToScreenPoint(p) : eng::vec3(0);
        };
        return view;
    });
    // The interface is looked up at the moment the coins change, so a change made before it exists
    // is simply not shown by this listener.
    Gameplay::GlobalData::SetCoinsChangedListener([] {
        if (auto* ui = FindManager<Common::Managers::CommonUIManager>()) ui->RefreshTopBarCoins(false);
    });
}

}  // namespace content::services
