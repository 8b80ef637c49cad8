#include "content/Content.h"

#include "content/Translations.h"
#include "content/scenes/CoreScenes.h"
#include "content/ui/CommonLayouts.h"
#include "content/ui/TitleLayout.h"
#include "game/core/GameCommands.h"

namespace content {

void RegisterAll() {
    RegisterTranslations();
    ui::RegisterCommonLayouts();
    ui::RegisterTitleLayout();
    scenes::RegisterCoreScenes();
    game::RegisterCoreCommands();
}

const char* FirstScene() { return "Initial"; }

}  // namespace content
