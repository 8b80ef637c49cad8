#pragma once
// The workshop screens' UI templates: the repair overview, the parts and tools shops with their
// items, the order and replace screens and the analysis results.
namespace content::ui {
void RegisterWorkshopLayouts();
}
