#pragma once
namespace content::ui {
// The garage hub over the 3D garage, and the garage choice with its panel template.
void RegisterGarageLayout();
}  // namespace content::ui
