#pragma once
// Where the native side delivers its replies: each rewarded-video request registers its identifier
// with a callback, and a reply naming that identifier runs it.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"

namespace GameFramework {

class NativeMsgReceiver : public eng::Behaviour {
public:
    using ProcessEvent = std::function<void(const std::string& args)>;

    // False for an empty or already registered identifier.
    bool AddEvent(const std::string& args, ProcessEvent processEvent);
    bool RemoveEvent(const std::string& args);
    bool HasEvent(const std::string& args) const;
    // The native side's entry: runs the callback of a registered identifier; anything else is a
    // failed reward, logged and not paid.
    bool MsgProcess(const std::string& args);
    // The hook of simulated rewards; they pay nothing.
    void OnSimulatedReward(const std::string&) {}

    std::size_t eventCount() const { return m_MsgDic.size(); }

private:
    std::map<std::string, ProcessEvent> m_MsgDic;
};

}  // namespace GameFramework
