/*
 * Builds the group tree and lets the game set group values by name. SetFloat and GetFloat look the
 * name up among the exposed parameters and work directly on the bound group, so two names bound to
 * the same value of one group see each other's changes.
 */
#include "engine/audio/AudioMixer.h"

namespace eng {

// Master has to be the first group, because master() returns the front of the list.
AudioMixer::AudioMixer(std::string name) : mixerName(std::move(name)) {
    groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::CreateGroup(std::string name,
                                                         std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
    groups.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view text) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // A plain, case-sensitive substring test; an empty text matches every group.
    for (const auto& g : groups)
        if (g->path().find(text) != std::string::npos) out.push_back(g);
    return out;
}

void AudioMixer::ExposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group,
                                 MixerParameter kind) {
    // Names stay unique: exposing a known name again rebinds it in place.
    for (auto& e : exposed)
        if (e.name == name) {
            e.group = std::move(group);
            e.kind = kind;
            return;
        }
    exposed.push_back({std::move(name), std::move(group), kind});
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (const auto& e : exposed)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = FindExposed(name);
    if (e == nullptr) return false;
    if (e->kind == MixerParameter::VolumeDb)
        e->group->volumeDb = value;
    else
        e->group->pitch = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = FindExposed(name);
    // An unknown name leaves value untouched.
    if (e == nullptr) return false;
    value = e->kind == MixerParameter::VolumeDb ? e->group->volumeDb : e->group->pitch;
    return true;
}

}  // namespace eng
