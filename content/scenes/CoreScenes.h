#pragma once
namespace content::scenes {
// "Initial" (start-up) and "MainScene" (the managers tree with the state machine and its screens).
void RegisterCoreScenes();
}  // namespace content::scenes
