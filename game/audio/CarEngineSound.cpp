/*
 * Update turns the last wheel rpm and throttle it was given into the pitch and volume of one
 * looping source. TargetPitch picks the gear and the pitch for that rpm, and currentPitch then
 * glides towards it. The gear is carried from call to call, because the shift thresholds depend on
 * the gear already engaged.
 */
#include "game/audio/CarEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/CarClipNames.h"
#include "game/audio/common/ClipsManager.h"
#include "game/audio/common/SoundsManager.h"

namespace Gameplay::Audio {

float CarEngineSound::TargetPitch(float rpm, int& inGear) const {
    // With no gears the pitch stays at idle and inGear is left untouched.
    if (gearTopRpm.empty()) return idlePitch;
    const int last = static_cast<int>(gearTopRpm.size()) - 1;
    rpm = std::fabs(rpm);
    // The gear and the list are both public, so an index outside the list is pulled back before it
    // is used below.
    inGear = std::clamp(inGear, 0, last);
    while (inGear < last && rpm > gearTopRpm[static_cast<std::size_t>(inGear)]) ++inGear;
    while (inGear > 0 && rpm < downShiftShare * gearTopRpm[static_cast<std::size_t>(inGear - 1)]) --inGear;
    // With the defaults, 200 rpm in gear 0 is above 160, so gear 1 is taken; revs are 200 / 320 =
    // 0.625 and the pitch is 0.6 + 1.1 * 0.625 = 1.2875. Gear 1 is left again only below 0.7 * 160
    // = 112 rpm, so an rpm hovering around 160 does not flip the gear back and forth.
    const float revs = std::clamp(rpm / gearTopRpm[static_cast<std::size_t>(inGear)], 0.0f, 1.0f);
    return idlePitch + (maxPitch - idlePitch) * revs;
}

void CarEngineSound::Start() {
    source = GetComponent<eng::AudioSource>();
    if (!source) source = gameObject()->AddComponent<eng::AudioSource>();
    eng::AudioSource* s = source.Get();
    if (!s->clip) {
        auto* clips = Common::Managers::Manager::Get<Common::Audio::ClipsManager>();
        if (clips != nullptr) s->clip = clips->GetClipFor(CLIP_ENGINE_LOOP);
    }
    if (!s->outputAudioMixerGroup) {
        // Through the mixer, so that the main volume and the master pitch reach the engine too.
        auto* sounds = Common::Managers::Manager::Get<Common::Audio::SoundsManager>();
        if (sounds != nullptr) s->outputAudioMixerGroup = sounds->masterMixerGroup;
    }
    s->loop = true;
    // Starting at the target keeps the tone from sliding up from 0.
    currentPitch = TargetPitch(wheelRpm, gear);
    s->pitch = currentPitch;
    s->volume = volume;
    s->Play();
}

void CarEngineSound::Update() {
    eng::AudioSource* s = source.Get();
    if (s == nullptr) return;
    const float target = TargetPitch(wheelRpm, gear);
    // Exponential approach: frame-rate independent and never overshoots.
    const float k = 1.0f - std::exp(-pitchResponse * eng::Time::deltaTime());
    currentPitch += (target - currentPitch) * k;
    s->pitch = currentPitch;
    // With the default volume, no throttle gives 0.27 and full throttle 0.45.
    s->volume = volume * (0.6f + 0.4f * std::clamp(throttle, 0.0f, 1.0f));
    // A source stopped by OnDisable starts again here, but not while the time scale is 0.
    if (!s->isPlaying() && s->clip && eng::Time::timeScale() > 0) s->Play();
}

void CarEngineSound::OnDisable() {
    if (auto* s = source.Get()) s->Stop();
}

}  // namespace Gameplay::Audio
