#pragma once
// One play of a one-shot sound: clip, mixer group, volume, stereo pan and pitch. Also an authored value
// inside components; Play can derive volume and pan from a position, writing them into the record.
#include <memory>

namespace eng {
class AudioClip;
class AudioMixerGroup;
class Transform;
}  // namespace eng

namespace Common::Audio {

class Sound {
public:
    enum class EVolumeFrom { POSITION = 0, MANUAL = 1 };
    enum class EPanStereoFrom { POSITION = 0, MANUAL = 1 };

    // The screen's half-width maps to this much pan, so a sound at the edge is never fully one-sided.
    static constexpr float PAN_STEREO_FROM_POSITION_FACTOR = 0.5f;

    std::shared_ptr<eng::AudioClip> clip;
    std::shared_ptr<eng::AudioMixerGroup> mixerGroup;  // null: the default output
    EVolumeFrom volumeFrom = EVolumeFrom::MANUAL;
    float volume = 1.0f;
    float maxDistance = 150.0f;  // world units
    EPanStereoFrom panStereoFrom = EPanStereoFrom::MANUAL;
    float panStereo = 0.5f;  // authored default is half right, not centre
    float pitch = 1.0f;
    float randomizePitch = 0;  // width of the random spread around pitch
    bool editorFolded = true;

    // Plays the record once through the SoundsManager; with a parent, volume and pan may come from its
    // position relative to the main camera.
    void Play(eng::Transform* parent = nullptr);

    // 1 at the camera, 0 at maxDistance and beyond.
    static float VolumeFromDistance(float distance, float maxDistance);
    // -0.5 at the left edge, 0 in the middle, +0.5 at the right edge.
    static float PanFromScreenX(float x, float screenWidth);
};

}  // namespace Common::Audio
