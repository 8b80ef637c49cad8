#pragma once
namespace content::ui {
// "UI/TitleScreen": the game's name, the start button, more games and leaderboards.
void RegisterTitleLayout();
}  // namespace content::ui
