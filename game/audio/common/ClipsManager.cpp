/*
 * A map from name to clip is filled in Init or grows on demand in GetClipFor, depending on
 * loadAllClipsOnInit. The flag must be set before Init runs, because switching preloading on later
 * loads nothing.
 */
#include "game/audio/common/ClipsManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Common::Audio {

void ClipsManager::Init() {
    pairs.clear();
    if (!loadAllClipsOnInit) return;
    auto clips = eng::Resources::LoadAll<eng::AudioClip>("Audio/");
    for (auto& clip : clips)
        if (clip) pairs[clip->name()] = clip;
    if (pairs.empty()) eng::Log::Warning("No audio clips in Resources/Audio");
}

std::shared_ptr<eng::AudioClip> ClipsManager::GetClipFor(const std::string& clipName) {
    if (auto it = pairs.find(clipName); it != pairs.end()) return it->second;
    // After a full preload a miss is final. In the lazy mode a failed load is not remembered, so
    // the next request tries again.
    if (!loadAllClipsOnInit) {
        if (auto clip = eng::Resources::Load<eng::AudioClip>("Audio/" + clipName)) {
            pairs[clipName] = clip;
            return clip;
        }
    }
    eng::Log::Warning("Can't find sound " + clipName);
    return nullptr;
}

}  // namespace Common::Audio
