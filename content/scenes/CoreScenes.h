#pragma once
// "Initial" (start-up) and "MainScene" (the managers tree with the state machine and its screens).
namespace content::scenes {
void RegisterCoreScenes();
}  // namespace content::scenes
