#pragma once
// The Tapjoy ad network: connects through the network's kit (ITapjoySdk) with the keys of the
// packaged per-game settings, retries a failed connection at once, and defines, readies and shows
// placements by name. Callers (the waterfall's Tapjoy step) ask IsPlacementReadyToBeShown and then
// ShowPlacement; every operation before the connection logs "Not connected to Tapjoy!".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/TapjoySdk.h"
#include "game/core/Manager.h"

namespace Common::Managers {

class TapjoyManager : public Manager {
public:
    using OnConnected = std::function<void()>;

    bool connected = false;
    bool verbose = false;

    void Init() override;
    // At once when connected, else queued until the connection.
    void AddOnConnectedCallback(OnConnected onConnected);
    void DefinePlacement(const std::string& placementId);
    bool IsPlacementReadyToBeShown(const std::string& placementId);
    void ShowPlacement(const std::string& placementId);
    bool IsPlacementDefined(const std::string& placementId) const {
        return idToPlacement.contains(placementId);
    }

    static void TrackAdShown();
    static void TrackAdShownSuccess();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool CheckConnectedAndDefined(const std::string& placementId, const char* what);
    void OnConnectSuccess();
    void OnConnectFailure();

    ITapjoySdk* sdk = nullptr;
    std::vector<OnConnected> onConnectedCallbacks;
    std::map<std::string, std::shared_ptr<TapjoyPlacement>> idToPlacement;
};

}  // namespace Common::Managers
