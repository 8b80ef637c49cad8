#pragma once
namespace content::ui {

// "UI/CrosspromoIcon": the draggable cross-promotion icon.
void RegisterCrosspromoLayout();

}  // namespace content::ui
