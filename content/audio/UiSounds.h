#pragma once
// The interface's sounds: a soft click, a whoosh for sliding windows, a bright coin tick and a
// cash-register chime, and a low two-note buzz when a part cannot be worked on yet. Short, clean and
// quieter than the game's effects.
#include <vector>

namespace content::audio {

class UiSounds {
public:
    static constexpr int RATE = 44100;
    static std::vector<float> ButtonClick();
    static std::vector<float> WindowSlideIn();
    static std::vector<float> CoinBump();
    static std::vector<float> BuySomething();
    static std::vector<float> Warning();
};

}  // namespace content::audio
