#pragma once
// "UI/TitleScreen": the game's name, the start button, more games and leaderboards.
namespace content::ui {
void RegisterTitleLayout();
}  // namespace content::ui
