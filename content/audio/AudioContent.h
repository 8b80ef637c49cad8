#pragma once
// The game's sounds as resources: every clip under "Audio/" (made by the synthesizer on first load)
// and the mixer "Audio/Mixers/Mixer", plus the audio managers of the managers tree, wired to them.
namespace eng {
class Transform;
}

namespace content::audio {

inline constexpr const char* MIXER_PATH = "Audio/Mixers/Mixer";

class AudioContent {
public:
    // Registers the clips and the mixer with the current runtime's resources.
    static void Register();
    // Appends the audio managers, in dependency order, as children of the managers tree's root.
    static void AddManagers(eng::Transform* managersRoot);
};

}  // namespace content::audio
