/*
 * Connects to the ad kit and keeps one placement per id, whose content it requests when the
 * placement is defined and again after each showing. Init hands the kit its keys and handlers, and
 * Update then polls it, which is what brings the connection result and placement events back here.
 * Work that needs the connection waits in a queue that OnConnectSuccess empties.
 */
#include "game/ads/TapjoyManager.h"

#include "engine/core/Log.h"
#include "game/ads/VuzodFiles.h"
#include "game/core/OptionalManager.h"
#include "game/model/ConnectionInfoManager.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

namespace {
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of only white space gives an empty key, which the desktop kit treats as no key and
    // refuses to connect with.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

void TapjoyManager::Init() {
    // The kit's set-up waits for Init rather than creation: the game name (and its development
    // override) is only final once the connection-information manager is initialized.
    sdk = &ITapjoySdk::Instance();
    auto* info = OptionalManager<ConnectionInfoManager>();
    const auto settings = VuzodFiles::GetSettingsForGame(info != nullptr ? info->gameName : std::string());
    sdk->SetSdkKeys(Trim(settings.GetString("tapjoy.android.sdkkey", "")),
                    Trim(settings.GetString("tapjoy.ios.sdkkey", "")));
    connected = false;
    // The handlers are in place before automatic connection is switched on, so the first result
    // cannot be missed.
    sdk->SetConnectionEvents([this] { OnConnectSuccess(); }, [this] { OnConnectFailure(); });
    sdk->SetAutoConnect(true);
}

void TapjoyManager::OnDestroy() {
    // The kit outlives the managers tree; it must not call back into a destroyed manager.
    if (sdk == nullptr) return;
    sdk->SetConnectionEvents({}, {});
    sdk->SetPlacementEvents({});
}

void TapjoyManager::Update() {
    if (sdk != nullptr) sdk->Poll();
}

void TapjoyManager::OnConnectSuccess() {
    connected = true;
    TapjoyPlacementEvents events;
    events.requestFailure = [this](TapjoyPlacement& placement, const std::string& error) {
        // The flag is read when a failure arrives, so switching verbose on later takes effect
        // without reconnecting.
        if (verbose)
            eng::Log::Warning("Placement " + placement.name() + " request failure with error: " + error);
    };
    sdk->SetPlacementEvents(std::move(events));
    // The queue is moved out before it is run, and connected is already true: a callback that adds
    // another runs it at once instead of growing the list being walked, and DefinePlacement works
    // inside callbacks.
    auto callbacks = std::move(onConnectedCallbacks);
    onConnectedCallbacks.clear();
    for (auto& callback : callbacks) callback();
}

void TapjoyManager::OnConnectFailure() {
    // The kit reports the next attempt from a later poll, so retrying at once never spins.
    if (!sdk->IsConnected()) sdk->Connect();
}

void TapjoyManager::AddOnConnectedCallback(OnConnected onConnected) {
    if (connected)
        onConnected();
    else
        onConnectedCallbacks.push_back(std::move(onConnected));
}

void TapjoyManager::DefinePlacement(const std::string& placementId) {
    if (!connected) {
        eng::Log::Warning("Not connected to Tapjoy!");
        return;
    }
    if (idToPlacement.contains(placementId)) {
        eng::Log::Info("Placement already defined: " + placementId);
        return;
    }
    auto placement = sdk->CreatePlacement(placementId);
    // This shared pointer keeps the placement alive; the desktop kit holds only a weak one and
    // would drop the request without it.
    idToPlacement[placementId] = placement;
    placement->RequestContent();
}

bool TapjoyManager::CheckConnectedAndDefined(const std::string& placementId, const char*) {
    if (!connected) {
        eng::Log::Warning("Not connected to Tapjoy!");
        return false;
    }
    if (!idToPlacement.contains(placementId)) {
        eng::Log::Warning("Placement " + placementId + " isn't defined! Trying to define placement!");
        DefinePlacement(placementId);
        // Still false after defining the placement, because its content has only just been
        // requested; a later call can succeed.
        return false;
    }
    return true;
}

bool TapjoyManager::IsPlacementReadyToBeShown(const std::string& placementId) {
    if (!CheckConnectedAndDefined(placementId, "ready")) return false;
    // The check above guarantees an entry, so the index operator does not insert a null placement
    // here.
    if (idToPlacement[placementId]->IsContentReady()) return true;
    if (verbose) eng::Log::Info("Tapjoy placement not ready for placement id: " + placementId);
    return false;
}

void TapjoyManager::ShowPlacement(const std::string& placementId) {
    if (!CheckConnectedAndDefined(placementId, "show")) return;
    auto& placement = idToPlacement[placementId];
    if (!placement->IsContentReady()) {
        if (verbose) eng::Log::Info("Tapjoy placement not ready for placement id: " + placementId);
        return;
    }
    TrackAdShown();
    placement->ShowContent();
    // Asks for the next content straight after showing, since showing uses up the current one. On
    // desktop it becomes ready at the next poll, so a second ShowPlacement in the same frame
    // returns early.
    placement->RequestContent();
    TrackAdShownSuccess();
}

void TapjoyManager::TrackAdShown() {
    if (auto* stats = OptionalManager<StatsManager>()) stats->AdShown();
}

void TapjoyManager::TrackAdShownSuccess() {
    if (auto* stats = OptionalManager<StatsManager>()) stats->AdShownSuccessBasedOnCallbacks("tapjoy");
}

}  // namespace Common::Managers
