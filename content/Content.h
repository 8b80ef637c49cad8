#pragma once
// Registers every piece of authored content (scenes, templates, resources, catalogue) with the engine.
// Called once after the engine is initialized and before the first scene loads.
namespace content {

void RegisterAll();
// The name of the scene the application starts with (build index 0).
const char* FirstScene();

}  // namespace content
