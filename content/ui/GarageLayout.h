#pragma once
// The garage hub over the 3D garage, and the garage choice with its panel template.
namespace content::ui {
void RegisterGarageLayout();
}  // namespace content::ui
