#pragma once
// A mixer: a tree of named groups under "Master" and named parameters exposed to the game, each bound
// to one group's volume (decibels) or pitch (a plain factor). Content builds the mixers and registers
// them as resources ("Audio/Mixers/Mixer").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace eng {

enum class MixerParameter { VolumeDb, Pitch };

class AudioMixer {
public:
    explicit AudioMixer(std::string name);

    const std::string& name() const { return mixerName; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups.front(); }
    // A new group under the parent (the master group when null).
    std::shared_ptr<AudioMixerGroup> CreateGroup(std::string name,
                                                 std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // Groups whose path contains the text ("UI" finds "Master/UI"), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view text) const;

    void ExposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group, MixerParameter kind);
    // False when no parameter has that name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
        MixerParameter kind;
    };
    const Exposed* FindExposed(std::string_view name) const;

    std::string mixerName;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    std::vector<Exposed> exposed;
};

}  // namespace eng
