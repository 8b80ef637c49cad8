/*
 * Simulates an ad kit in memory: Connect and RequestContent only note that something is due, and
 * Poll turns those notes into state changes and events, connection first and content requests
 * after. Placements refer back to the kit that made them, so the kit must outlive them, while the
 * kit holds them only weakly. Instance hands out one shared desktop kit unless SetInstance has put
 * another in its place.
 */
#include "game/ads/DesktopTapjoySdk.h"

namespace Common::Managers {

class DesktopTapjoySdk::Placement final : public TapjoyPlacement,
                                          public std::enable_shared_from_this<Placement> {
public:
    Placement(DesktopTapjoySdk& sdk, std::string name) : sdk(sdk), placementName(std::move(name)) {}
    const std::string& name() const override { return placementName; }
    void RequestContent() override {
        sdk.requested.push_back(placementName);
        // The weak pointer needs an owning shared_ptr, which CreatePlacement provides; Poll skips
        // a placement that was dropped in the meantime.
        sdk.pendingRequests.push_back(weak_from_this());
    }
    bool IsContentReady() const override { return ready; }
    void ShowContent() override {
        if (!ready) return;
        // Cleared before the events, so a handler that calls ShowContent again cannot show the
        // same content twice.
        ready = false;
        ++sdk.shown;
        if (sdk.placementEvents.contentShown) sdk.placementEvents.contentShown(*this);
        if (sdk.placementEvents.contentDismissed) sdk.placementEvents.contentDismissed(*this);
    }
    bool ready = false;

private:
    DesktopTapjoySdk& sdk;
    std::string placementName;
};

namespace {
ITapjoySdk* current = nullptr;
}

ITapjoySdk& ITapjoySdk::Instance() {
    static DesktopTapjoySdk desktop;
    return current != nullptr ? *current : desktop;
}

void ITapjoySdk::SetInstance(ITapjoySdk* sdk) {
    current = sdk;
}

void DesktopTapjoySdk::SetSdkKeys(const std::string& androidKey, const std::string& iosKey) {
    keyAndroid = androidKey;
    keyIos = iosKey;
}

void DesktopTapjoySdk::SetAutoConnect(bool value) {
    autoConnect = value;
    if (autoConnect && !connected) Connect();
}

void DesktopTapjoySdk::SetConnectionEvents(std::function<void()> onSuccess, std::function<void()> onFailure) {
    onConnected = std::move(onSuccess);
    onConnectFailed = std::move(onFailure);
}

void DesktopTapjoySdk::SetPlacementEvents(TapjoyPlacementEvents events) {
    placementEvents = std::move(events);
}

void DesktopTapjoySdk::Connect() {
    connectPending = true;
}

std::shared_ptr<TapjoyPlacement> DesktopTapjoySdk::CreatePlacement(const std::string& name) {
    return std::make_shared<Placement>(*this, name);
}

void DesktopTapjoySdk::Poll() {
    if (connectPending) {
        // Cleared before the events, so a Connect made by the failure handler stays due for the
        // next Poll: three refused polls with a retry after each make three attempts.
        connectPending = false;
        ++attempts;
        if (!refuseConnections && !keyAndroid.empty()) {
            connected = true;
            if (onConnected) onConnected();
        } else if (onConnectFailed) {
            onConnectFailed();
        }
    }
    // Requests made by the handlers below go into the emptied list and wait for the next Poll,
    // while requests made by onConnected above are still served in this one.
    auto due = std::move(pendingRequests);
    pendingRequests.clear();
    for (auto& weak : due) {
        auto placement = weak.lock();
        if (!placement) continue;
        if (!fillAvailable) {
            if (placementEvents.requestFailure) placementEvents.requestFailure(*placement, "no fill");
            continue;
        }
        placement->ready = true;
        if (placementEvents.requestSuccess) placementEvents.requestSuccess(*placement);
        if (placementEvents.contentReady) placementEvents.contentReady(*placement);
    }
}

void DesktopTapjoySdk::Reset() {
    *this = DesktopTapjoySdk();
}

}  // namespace Common::Managers
