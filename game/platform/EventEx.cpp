/*
 * Links a rewarded-video request to the reply that pays it. VedioEvent makes an identifier and
 * registers its callback under it with the native message receiver; Invoke later sends the same
 * identifier with the video request. The registration's undo action is copied into a component on
 * the owner, which runs it when the owner is destroyed.
 */
#include "game/platform/EventEx.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/platform/AdComponent.h"
#include "game/platform/GameEntry.h"

namespace GameFramework {

void EventUnRegister::UnRegisterWhenOwnerDestroyed(eng::GameObject* owner) {
    // Without an owner nothing triggers the undo, and the registration stays until its action is
    // run some other way.
    if (owner == nullptr) return;
    owner->AddComponent<OwnerEventUnRegister>()->action = action;
}

void OwnerEventUnRegister::OnDestroy() {
    if (action) action();
}

std::string EventEx::NewGuid() {
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        std::uint32_t r = eng::Random::NextUInt();
        // Four 32-bit draws fill the 16 bytes, lowest byte first.
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    // Keeps the low four bits and sets the high ones: 0xab becomes 0x4b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    // Keeps the low six bits and sets the top two to binary 10: 0xff becomes 0xbf.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // variant 1
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

std::shared_ptr<IUnRegister> EventEx::RegisterEvent(eng::GameObject*, const std::string& args,
                                                    NativeMsgReceiver::ProcessEvent processEvent) {
    NativeMsgReceiver* receiver = GameEntry::Receiver();
    if (receiver == nullptr) {
        eng::Log::Warning("No native message receiver: the request " + args + " cannot be paid.");
        // An empty action instead of a null pointer lets callers chain on the result;
        // OwnerEventUnRegister tests the action before running it.
        return std::make_shared<EventUnRegister>(nullptr);
    }
    receiver->AddEvent(args, std::move(processEvent));
    // The receiver may be destroyed before the owner, so the undo action goes through a handle and
    // not the raw pointer.
    eng::Handle<NativeMsgReceiver> alive(receiver);
    return std::make_shared<EventUnRegister>([alive, args] {
        if (auto* r = alive.Get()) r->RemoveEvent(args);
    });
}

void EventEx::SendVedioEvent(eng::GameObject*, const std::string& eventID) {
    AdComponent* ad = GameEntry::Ad();
    if (ad == nullptr) {
        eng::Log::Warning("No ad component: the rewarded video " + eventID + " cannot be shown.");
        return;
    }
    ad->ShowRewardedVideoAd({eventID});
}

EventEx::VedioEvent::VedioEvent(eng::GameObject* owner, NativeMsgReceiver::ProcessEvent callback)
    : ownerObject(owner) {
    // Owner 42 gives "42" followed directly by the GUID; a null owner gives "0".
    eventId = eng::FormatIndexed("{0}{1}",
                                 {std::to_string(owner != nullptr ? owner->GetInstanceID() : 0), NewGuid()});
    // The returned object dies at the end of this statement; the owner's component keeps its own
    // copy of the action.
    RegisterEvent(owner, eventId, std::move(callback))->UnRegisterWhenOwnerDestroyed(owner);
}

void EventEx::VedioEvent::Invoke() const {
    SendVedioEvent(ownerObject.Get(), eventId);
}

}  // namespace GameFramework
