#pragma once
// The game's one-shot sounds. Each has a clip resource "Audio/" + its lower-case name.
#include <array>
#include <string>

namespace Gameplay::Audio {

enum class GameSound {
    BUTTON_CLICK = 0,
    WINDOW_SLIDE_IN = 1,
    CRASH = 2,
    HIT_LIGHT = 3,
    HIT_HARD = 4,
    ACCELERATION_HIGH = 5,
    ACCELERATION_LOW = 6,
    COIN_BUMP = 7,
    BUY_SOMETHING = 8,
    TIRES_SQUEALING = 9,
};

inline constexpr std::array<GameSound, 10> ALL_GAME_SOUNDS{
    GameSound::BUTTON_CLICK,     GameSound::WINDOW_SLIDE_IN, GameSound::CRASH,
    GameSound::HIT_LIGHT,        GameSound::HIT_HARD,        GameSound::ACCELERATION_HIGH,
    GameSound::ACCELERATION_LOW, GameSound::COIN_BUMP,       GameSound::BUY_SOMETHING,
    GameSound::TIRES_SQUEALING};

// "button_click" for BUTTON_CLICK: the clip's name and the last part of its resource path.
std::string ToLowerName(GameSound sound);

}  // namespace Gameplay::Audio
