/*
 * Play first settles volume and pan, then hands the record to the SoundsManager. Derived values
 * overwrite the record's fields, so they remain for a later Play without a parent or without a
 * camera.
 */
#include "game/audio/common/Sound.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/audio/common/MainCameraView.h"
#include "game/audio/common/SoundsManager.h"
#include "game/core/Manager.h"

namespace Common::Audio {

float Sound::VolumeFromDistance(float distance, float maxDistance) {
    // A zero range would divide by zero; treat it as audible only at the camera itself.
    if (!(maxDistance > 0)) return distance <= 0 ? 1.0f : 0.0f;
    // At distance 30 with maxDistance 150 this is 120 / 150 = 0.8; the clamp keeps anything
    // farther than 150 at 0.
    return std::clamp((maxDistance - distance) / maxDistance, 0.0f, 1.0f);
}

float Sound::PanFromScreenX(float x, float screenWidth) {
    if (!(screenWidth > 0)) return 0;
    // For x = 1440 on a 1920 pixel screen this is (0.75 - 0.5) * 2 * 0.5 = 0.25. The result is not
    // clamped, so a point off the screen gives a pan beyond 0.5 either way.
    return (x / screenWidth - 0.5f) * 2.0f * PAN_STEREO_FROM_POSITION_FACTOR;
}

void Sound::Play(eng::Transform* parent) {
    if (parent != nullptr) {
        const bool wantsVolume = volumeFrom == EVolumeFrom::POSITION;
        const bool wantsPan = panStereoFrom == EPanStereoFrom::POSITION;
        std::optional<MainCameraView> camera;
        // The camera is looked up once for both values, and not at all when both are MANUAL.
        if (wantsVolume || wantsPan) camera = MainCameraView::Find();
        const eng::vec3 at = parent->position();
        if (wantsVolume) {
            if (camera)
                volume = VolumeFromDistance(glm::distance(at, camera->position), maxDistance);
            else
                eng::Log::Warning("There's no main camera - we can't calculate volume from worldPosition");
        }
        if (wantsPan) {
            if (camera && camera->worldToScreenPoint)
                panStereo = PanFromScreenX(camera->worldToScreenPoint(at).x, camera->screenWidth);
            else
                eng::Log::Warning(
                    "There's no main camera - we can't calculate pan stereo from worldPosition");
        }
    }
    // Without a SoundsManager the call ends silently, though volume and pan may already have been
    // rewritten.
    if (auto* manager = Common::Managers::Manager::Get<SoundsManager>()) manager->PlaySound(*this);
}

}  // namespace Common::Audio
