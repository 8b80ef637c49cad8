#include "content/Content.h"

#include "content/Translations.h"
#include "content/audio/AudioContent.h"
#include "content/catalogue/CatalogueScene.h"
#include "content/scenes/CoreScenes.h"
#include "content/services/AdsServices.h"
#include "content/services/CoreServices.h"
#include "content/services/DriveServices.h"
#include "content/services/HubServices.h"
#include "content/services/WorkshopServices.h"
#include "content/ui/CommonLayouts.h"
#include "content/ui/CrosspromoLayout.h"
#include "content/ui/DriveLayout.h"
#include "content/ui/GarageLayout.h"
#include "content/ui/JobsLayout.h"
#include "content/ui/PopupsLayout.h"
#include "content/ui/TitleLayout.h"
#include "content/ui/WorkshopLayout.h"

namespace content {

void RegisterAll() {
    RegisterTranslations();
    audio::AudioContent::Register();
    RegisterCatalogue();
    ui::RegisterCommonLayouts();
    ui::RegisterTitleLayout();
    ui::RegisterDriveLayout();
    ui::RegisterCrosspromoLayout();
    ui::RegisterJobsLayout();
    ui::RegisterGarageLayout();
    ui::RegisterPopupsLayout();
    ui::RegisterWorkshopLayouts();
    scenes::RegisterCoreScenes();
    services::InstallCoreServices();
    services::InstallDriveServices();
    services::InstallHubServices();
    services::InstallAdsServices();
    services::InstallWorkshopServices();
}

const char* FirstScene() {
    return "Initial";
}

}  // namespace content
