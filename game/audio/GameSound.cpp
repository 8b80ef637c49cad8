/*
 * A plain switch gives each sound the name that ClipsManager appends to "Audio/", so changing a
 * string here changes which resource is loaded.
 */
#include "game/audio/GameSound.h"

namespace Gameplay::Audio {

std::string ToLowerName(GameSound sound) {
    // There is no default case, so a compiler can warn when a new enumerator lacks a name. A new
    // sound must also join ALL_GAME_SOUNDS, or its clip is not loaded at Init.
    switch (sound) {
        case GameSound::BUTTON_CLICK:
            return "button_click";
        case GameSound::WINDOW_SLIDE_IN:
            return "window_slide_in";
        case GameSound::CRASH:
            return "crash";
        case GameSound::HIT_LIGHT:
            return "hit_light";
        case GameSound::HIT_HARD:
            return "hit_hard";
        case GameSound::ACCELERATION_HIGH:
            return "acceleration_high";
        case GameSound::ACCELERATION_LOW:
            return "acceleration_low";
        case GameSound::COIN_BUMP:
            return "coin_bump";
        case GameSound::BUY_SOMETHING:
            return "buy_something";
        case GameSound::TIRES_SQUEALING:
            return "tires_squealing";
    }
    // A value cast from outside the list has no clip; its number keeps warnings readable.
    return std::to_string(static_cast<int>(sound));
}

}  // namespace Gameplay::Audio
