#pragma once
// The pool of audio sources behind one-shot sounds: sources live on one scene object, are lent out
// while they play and come back when they have finished, so the pool grows only to the largest number
// of sounds that overlapped.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace eng

namespace Common::Audio {

class SoundsQueue {
public:
    // Every audio source already on the parent becomes an unused source.
    void Init(eng::GameObject* parentObject);
    // An enabled source on the playing list: a pooled one, else a new one on the parent.
    eng::AudioSource* Take();
    // Returns every source that has stopped playing to the pool.
    void ReturnFinished();
    bool IsPlayingClip(const eng::AudioClip* clip) const;

    std::size_t unusedCount() const { return unusedSources.size(); }
    std::size_t playingCount() const { return playingSources.size(); }
    std::size_t pooledCount() const { return unusedSources.size() + playingSources.size(); }

    eng::Handle<eng::GameObject> parent;
    std::vector<eng::Handle<eng::AudioSource>> unusedSources;   // used as a stack
    std::vector<eng::Handle<eng::AudioSource>> playingSources;  // started, oldest first
};

}  // namespace Common::Audio
