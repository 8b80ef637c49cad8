#pragma once
// What the Tapjoy manager asks of the network's kit: keys and automatic connection, the connection
// state and its events, and placements whose content is requested, becomes ready and is shown. The
// kit delivers its events on the main thread from Poll, which the manager calls once per frame.
#include <functional>
#include <memory>
#include <string>

namespace Common::Managers {

class TapjoyPlacement {
public:
    virtual ~TapjoyPlacement() = default;
    virtual const std::string& name() const = 0;
    virtual void RequestContent() = 0;
    virtual bool IsContentReady() const = 0;
    virtual void ShowContent() = 0;
};

struct TapjoyPlacementEvents {
    std::function<void(TapjoyPlacement&)> requestSuccess;
    std::function<void(TapjoyPlacement&, const std::string& error)> requestFailure;
    std::function<void(TapjoyPlacement&)> contentReady;
    std::function<void(TapjoyPlacement&)> contentShown;
    std::function<void(TapjoyPlacement&)> contentDismissed;
};

class ITapjoySdk {
public:
    virtual ~ITapjoySdk() = default;
    virtual void SetSdkKeys(const std::string& androidKey, const std::string& iosKey) = 0;
    virtual void SetAutoConnect(bool autoConnect) = 0;
    virtual void SetConnectionEvents(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
    virtual void SetPlacementEvents(TapjoyPlacementEvents events) = 0;
    virtual bool IsConnected() const = 0;
    virtual void Connect() = 0;
    virtual std::shared_ptr<TapjoyPlacement> CreatePlacement(const std::string& name) = 0;
    // Delivers the events that became due since the last call.
    virtual void Poll() = 0;

    // The kit of this platform; tests and other platforms may put another in its place (null restores).
    static ITapjoySdk& Instance();
    static void SetInstance(ITapjoySdk* sdk);
};

}  // namespace Common::Managers
