#pragma once
// The global listener volume (0 silences everything, 1 is full), applied by the audio system each frame.
namespace eng {

class AudioListener {
public:
    static float volume();
    static void SetVolume(float value);
};

}  // namespace eng
