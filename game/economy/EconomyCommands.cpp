#include "game/economy/EconomyCommands.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/core/ManagersContainer.h"
#include "game/economy/GlobalData.h"
#include "game/model/ModelManager.h"

namespace game {

void RegisterEconomyCommands() {
    auto* driver = eng::Runtime::Current().GetService<eng::AutomationDriver>();
    if (driver == nullptr) return;
    driver->Register("coins", "coins", [](const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(0, 0, "coins");
        // Without a stored count the coins are the model's starting money; before the managers exist
        // there is no model, and asking must not make a container.
        if (!eng::Prefs::Instance().HasKey(Gameplay::GlobalData::COINS_KEY)) {
            auto* container = eng::FindObjectOfType<Common::Managers::ManagersContainer>();
            if (container == nullptr || !container->ContainsManager<Common::Managers::ModelManager>())
                throw eng::AutomationError("the game model is not loaded yet");
        }
        a["coins"] = Gameplay::GlobalData::coins();
    });
}

}  // namespace game
