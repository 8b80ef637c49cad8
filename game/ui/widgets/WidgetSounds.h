#pragma once
// How the widgets play their sounds: the game's copies by game sound through the screen services, the
// common copies by clip name through the common audio managers.
#include <string>

#include "game/audio/GameSound.h"

namespace GameUI::WidgetSounds {

void Play(Gameplay::Audio::GameSound sound);
// Nothing when there is no managers tree or the clip is unknown.
void PlayClip(const std::string& clipName);

}  // namespace GameUI::WidgetSounds
