#include "content/Content.h"

#include "content/Translations.h"
#include "content/audio/AudioContent.h"
#include "content/catalogue/CatalogueScene.h"
#include "content/scenes/CoreScenes.h"
#include "content/services/AdsServices.h"
#include "content/ui/CommonLayouts.h"
#include "content/ui/CrosspromoLayout.h"
#include "content/ui/TitleLayout.h"
#include "game/core/GameCommands.h"

namespace content {

void RegisterAll() {
    RegisterTranslations();
    audio::AudioContent::Register();
    RegisterCatalogue();
    ui::RegisterCommonLayouts();
    ui::RegisterTitleLayout();
    ui::RegisterCrosspromoLayout();
    scenes::RegisterCoreScenes();
    game::RegisterCoreCommands();
    services::InstallAdsServices();
}

const char* FirstScene() {
    return "Initial";
}

}  // namespace content
