#include "game/audio/common/MusicManagerBase.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Common::Audio {

void MusicManagerBase::Init() {
    source = GetComponent<eng::AudioSource>();
    if (!source) eng::Log::Warning("No music audio source on " + gameObject()->GetName());
    if (auto* s = source.Get()) s->volume = 0;
    lastTargetVolume = 0;
    targetVolume = 0;
}

void MusicManagerBase::FadeTo(float target) {
    lastTargetVolume = targetVolume;
    targetVolume = target;
    volumeChangeStartTime = eng::Time::realtimeSinceStartupAsDouble();
}

void MusicManagerBase::Play() {
    FadeTo(maxVolume);
}

void MusicManagerBase::Stop() {
    FadeTo(0);
}

bool MusicManagerBase::IsPlaying() const {
    const eng::AudioSource* s = source.Get();
    return s != nullptr && s->isPlaying();
}

void MusicManagerBase::OnGUI() {
    eng::AudioSource* s = source.Get();
    if (s == nullptr || s->volume == targetVolume) return;
    const double elapsed = eng::Time::realtimeSinceStartupAsDouble() - volumeChangeStartTime;
    // A zero duration would divide by zero; it means "at once".
    const float t = volumeChangeDuration > 0
                        ? std::clamp(static_cast<float>(elapsed / volumeChangeDuration), 0.0f, 1.0f)
                        : 1.0f;
    // This form lands exactly on the target at t = 1, so the equality test above ends the fade.
    s->volume = (1 - t) * lastTargetVolume + t * targetVolume;
    if (s->volume > 0 && !s->isPlaying())
        s->Play();
    else if (s->volume == 0 && s->isPlaying())
        s->Stop();
}

}  // namespace Common::Audio
