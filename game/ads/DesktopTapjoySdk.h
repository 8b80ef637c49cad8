#pragma once
// The desktop stand-in of the Tapjoy kit. A connection attempt succeeds at the next poll when an
// Android key is set and connections are not refused; a requested placement's content is ready at the
// next poll while fill is available; showing content uses it up and reports it shown and dismissed.
// Nothing is drawn: on desktop the native services' overlays show ads (see the native bridge).
#include <vector>

#include "game/ads/TapjoySdk.h"

namespace Common::Managers {

class DesktopTapjoySdk final : public ITapjoySdk {
public:
    void SetSdkKeys(const std::string& androidKey, const std::string& iosKey) override;
    void SetAutoConnect(bool autoConnect) override;
    void SetConnectionEvents(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    void SetPlacementEvents(TapjoyPlacementEvents events) override;
    bool IsConnected() const override { return connected; }
    void Connect() override;
    std::shared_ptr<TapjoyPlacement> CreatePlacement(const std::string& name) override;
    void Poll() override;

    // Controls for developers and tests.
    void SetRefuseConnections(bool refuse) { refuseConnections = refuse; }
    void SetFillAvailable(bool fill) { fillAvailable = fill; }
    void Reset();
    const std::string& androidKey() const { return keyAndroid; }
    int connectAttempts() const { return attempts; }
    int shownCount() const { return shown; }
    // Names of the placements whose content was requested, in request order (repeats kept).
    const std::vector<std::string>& requests() const { return requested; }

private:
    class Placement;
    friend class Placement;

    std::string keyAndroid, keyIos;
    bool autoConnect = false;
    bool connected = false;
    bool connectPending = false;
    bool refuseConnections = false;
    bool fillAvailable = true;
    int attempts = 0;
    int shown = 0;
    std::function<void()> onConnected, onConnectFailed;
    TapjoyPlacementEvents placementEvents;
    std::vector<std::weak_ptr<Placement>> pendingRequests;
    std::vector<std::string> requested;
};

}  // namespace Common::Managers
