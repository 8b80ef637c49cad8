#include "content/ui/WorkshopLayout.h"

namespace content::ui {

void RegisterRepairOverviewLayout();

void RegisterWorkshopLayouts() {
    RegisterRepairOverviewLayout();
}

}  // namespace content::ui
