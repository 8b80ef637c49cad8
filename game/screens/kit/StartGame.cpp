#include "game/screens/kit/StartGame.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/UiNode.h"
#include "game/core/LoadMainSceneAdditively.h"
#include "game/core/StateMachineManager.h"
#include "game/screens/kit/LoadingState.h"

using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {
// The text of the device language's packaged table, or the default. The translations come up with the
// main scene and the store the player's language choice is kept in is not open yet, so this screen
// reads the table the device's language names, as the translations would on a fresh store.
std::string DeviceText(const char* key, const char* defaultText) {
    std::string language = eng::SystemLanguageName(eng::Device::systemLanguage());
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string table = "Translations/" + language;
    const auto text = eng::Resources::Load<std::string>(table);
    if (!text) return defaultText;
    const eng::JsonValue tree = eng::Json::Parse(*text);
    if (!tree.isMap() || !tree.Has(key) || !tree[key].isString() || tree[key].asString().empty())
        return defaultText;
    return tree[key].asString();
}

// The loading screen's look, built here since its own screen comes with the main scene.
eng::GameObject* WaitScreen() {
    const eng::vec4 backdrop{0.2f, 0.45f, 0.5f, 1};
    const eng::vec4 light{0.98f, 0.98f, 0.96f, 1};
    eng::GameObject* canvas = eng::ui::CreateCanvas("StoreWaitCanvas");
    using eng::UiNode;
    UiNode("StoreWaitScreen")
        .Stretch()
        .Panel(backdrop)
        .Child(UiNode("Title")
                   .Anchor({0.5f, 0.6f})
                   .Size(900, 200)
                   .Label(DeviceText("game.name", "修车铺"), 120, light))
        .Child(UiNode("LoadingText")
                   .Anchor({0.5f, 0.35f})
                   .Size(900, 100)
                   .Label(DeviceText("loading.text", "加载中…"), 48, light))
        .Build(canvas->transform());
    return canvas;
}
}  // namespace

void StartGame::Awake() {
    if (eng::Prefs::Instance().ready())
        LoadMainScene();
    else
        waitScreen = WaitScreen();
}

void StartGame::Update() {
    if (loading || !eng::Prefs::Instance().ready()) return;
    // Gone before the main scene's screens look for their canvas.
    if (auto* screen = waitScreen.Get()) eng::Object::Destroy(screen);
    LoadMainScene();
}

void StartGame::LoadMainScene() {
    loading = true;
    auto* loader = gameObject()->AddComponent<LoadMainSceneAdditively>();
    loader->onLoaded = [this] { OnMainSceneLoaded(); };
}

void StartGame::OnMainSceneLoaded() {
    Manager::Get<StateMachineManager>()->SetState<LoadingState>();
    // Destruction waits for the end of the frame, so the loader reports only once.
    eng::Object::Destroy(gameObject());
}
