/*
 * Init fills a map with one clip per listed sound, and GetClipFor only reads that map. A clip that
 * failed to load gets no entry, so each later request for it warns and returns null without
 * another load.
 */
#include "game/audio/ClipsManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Gameplay::Audio {

void ClipsManager::Init() {
    pairs.clear();
    for (GameSound sound : ALL_GAME_SOUNDS) {
        const std::string name = ToLowerName(sound);
        auto clip = eng::Resources::Load<eng::AudioClip>("Audio/" + name);
        if (!clip)
            eng::Log::Warning("Couldn't load clip " + name);
        else
            pairs[sound] = std::move(clip);
    }
}

std::shared_ptr<eng::AudioClip> ClipsManager::GetClipFor(GameSound sound) const {
    if (auto it = pairs.find(sound); it != pairs.end()) return it->second;
    eng::Log::Warning("Can't find sound " + ToLowerName(sound));
    return nullptr;
}

}  // namespace Gameplay::Audio
