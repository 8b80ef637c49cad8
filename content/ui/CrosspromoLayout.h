#pragma once
// "UI/CrosspromoIcon": the draggable cross-promotion icon.
namespace content::ui {

void RegisterCrosspromoLayout();

}  // namespace content::ui
