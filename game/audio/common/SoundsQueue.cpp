/*
 * Sources move between two lists: Take moves one from unused to playing and enables it, and
 * ReturnFinished disables it and moves it back. The lists hold handles, since a source can be
 * destroyed while it is pooled, and dead handles are dropped as they are met. A caller of Take
 * must start the source before the next ReturnFinished, or it is reclaimed as finished.
 */
#include "game/audio/common/SoundsQueue.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Common::Audio {

void SoundsQueue::Init(eng::GameObject* parentObject) {
    parent = parentObject;
    unusedSources.clear();
    playingSources.clear();
    if (parentObject == nullptr) return;
    for (auto* source : parentObject->GetComponents<eng::AudioSource>()) {
        source->SetEnabled(false);
        unusedSources.emplace_back(source);
    }
}

eng::AudioSource* SoundsQueue::Take() {
    // Without physics steps (a paused game) finished sources would never come back, and every sound
    // would add one more; reclaim them here before growing the pool.
    if (unusedSources.empty()) ReturnFinished();
    eng::AudioSource* source = nullptr;
    // Handles to destroyed sources are popped and skipped until a live one turns up or the stack
    // is empty.
    while (source == nullptr && !unusedSources.empty()) {
        source = unusedSources.back().Get();
        unusedSources.pop_back();
    }
    if (source == nullptr) {
        eng::GameObject* owner = parent.Get();
        // A new source needs a living object to sit on, so Take returns null once the parent is
        // gone or if Init was given none.
        if (owner == nullptr) return nullptr;
        source = owner->AddComponent<eng::AudioSource>();
    }
    source->SetEnabled(true);
    playingSources.emplace_back(source);
    return source;
}

void SoundsQueue::ReturnFinished() {
    for (std::size_t i = 0; i < playingSources.size();) {
        eng::AudioSource* source = playingSources[i].Get();
        if (source != nullptr && source->isPlaying()) {
            ++i;
            continue;
        }
        if (source != nullptr) {
            source->SetEnabled(false);
            unusedSources.emplace_back(source);
        }
        // The index stays put after an erase, because the next element slides into it: removing
        // index 1 of three moves the old index 2 to 1. Erasing in place also keeps the
        // oldest-first order.
        playingSources.erase(playingSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool SoundsQueue::IsPlayingClip(const eng::AudioClip* clip) const {
    // The test compares clips and not isPlaying, so a finished source still counts until
    // ReturnFinished takes it off the list.
    return std::any_of(playingSources.begin(), playingSources.end(), [clip](const auto& handle) {
        const eng::AudioSource* source = handle.Get();
        return source != nullptr && source->clip.get() == clip;
    });
}

}  // namespace Common::Audio
