/*
 * Hands each area of content to its own registrar in one fixed pass: translations, audio and
 * catalogue, then the UI layouts and last the core scenes. No state is kept here. FirstScene
 * returns a string literal, so the pointer stays valid for the whole run and needs no freeing.
 */
#include "content/Content.h"

#include "content/Translations.h"
#include "content/assembly/CatalogueScene.h"
#include "content/audio/AudioContent.h"
#include "content/scenes/CoreScenes.h"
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
}

const char* FirstScene() {
    return "Initial";
}

}  // namespace content
