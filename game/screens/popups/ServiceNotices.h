#pragma once
// What the buttons of services this game has no server for, or that wipe the saved game, do: the
// leaderboards say they are not available; clearing the data asks first, then wipes the store and
// starts the game over from the loading screen, as a new installation would.
namespace Common::GameUI {

// A short notice that leaderboards are not available here, with one button to close it.
void ShowLeaderboardsUnavailable();
// The confirmation of clearing every saved thing; its confirm button has the dangerous look.
void ShowClearDataConfirmation();
// Wipes the store and starts the game afresh (the first scene, the loading screen) at the end of
// this frame.
void ClearDataAndStartAfresh();

}  // namespace Common::GameUI
