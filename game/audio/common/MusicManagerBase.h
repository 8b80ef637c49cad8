#pragma once
// Fades the music source on its own scene object in and out over real time, so that a paused game
// still fades. Shared by the MusicManagers of Gameplay.Audio and Common.Audio.
#include "engine/core/Handle.h"
#include "game/core/Manager.h"

namespace eng {
class AudioSource;
}

namespace Common::Audio {

class MusicManagerBase : public Common::Managers::Manager {
public:
    void Init() override;

    // Fades up to maxVolume; while already there nothing changes.
    void Play();
    // Fades down to 0 and stops the source there.
    void Stop();
    bool IsPlaying() const;

    float maxVolume = 0.234f;
    float volumeChangeDuration = 2.5f;  // seconds
    eng::Handle<eng::AudioSource> source;
    double volumeChangeStartTime = 0;  // real time, seconds
    float lastTargetVolume = 0;
    float targetVolume = 0;

protected:
    void OnGUI() override;

private:
    void FadeTo(float target);
};

}  // namespace Common::Audio
