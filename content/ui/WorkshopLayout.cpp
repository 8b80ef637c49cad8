#include "content/ui/WorkshopLayout.h"

namespace content::ui {

void RegisterRepairOverviewLayout();
void RegisterShopsLayouts();
void RegisterReplaceAndResultsLayouts();

void RegisterWorkshopLayouts() {
    // Item templates first: the screens' builders look them up when they are made.
    RegisterShopsLayouts();
    RegisterReplaceAndResultsLayouts();
    RegisterRepairOverviewLayout();
}

}  // namespace content::ui
