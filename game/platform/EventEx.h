#pragma once
// Rewarded-video request handles and their registrations with the native message receiver. A handle's
// identifier is its owner's instance number followed by a new GUID; destroying the owner removes the
// registration, so a late reply finds nothing to pay.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/platform/NativeMsgReceiver.h"

namespace GameFramework {

class IUnRegister {
public:
    virtual ~IUnRegister() = default;
    virtual const std::function<void()>& UnRegisterEvent() const = 0;
    virtual void SetUnRegisterEvent(std::function<void()> action) = 0;
    // Runs the action when the owner scene object is destroyed.
    virtual void UnRegisterWhenOwnerDestroyed(eng::GameObject* owner) = 0;
};

class EventUnRegister : public IUnRegister {
public:
    explicit EventUnRegister(std::function<void()> action) : action(std::move(action)) {}
    const std::function<void()>& UnRegisterEvent() const override { return action; }
    void SetUnRegisterEvent(std::function<void()> a) override { action = std::move(a); }
    void UnRegisterWhenOwnerDestroyed(eng::GameObject* owner) override;

private:
    std::function<void()> action;
};

class OwnerEventUnRegister : public eng::Behaviour {
public:
    std::function<void()> action;

protected:
    void OnDestroy() override;
};

class EventEx {
public:
    // A rewarded-video request handle, registered as it is made.
    class VedioEvent {
    public:
        VedioEvent(eng::GameObject* owner, NativeMsgReceiver::ProcessEvent callback);
        const std::string& id() const { return eventId; }
        eng::GameObject* owner() const { return ownerObject.Get(); }
        // Asks for one rewarded video for this handle.
        void Invoke() const;

    private:
        std::string eventId;
        eng::Handle<eng::GameObject> ownerObject;
    };

    static std::shared_ptr<IUnRegister> RegisterEvent(eng::GameObject* obj, const std::string& args,
                                                      NativeMsgReceiver::ProcessEvent processEvent);
    static void SendVedioEvent(eng::GameObject* obj, const std::string& eventID);
    // A new GUID in its 36-character text form.
    static std::string NewGuid();
};

}  // namespace GameFramework
