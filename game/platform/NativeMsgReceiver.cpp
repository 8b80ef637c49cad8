/*
 * Keeps a map from request identifier to callback and runs the matching callback when a reply
 * names it. Running does not remove the entry: the identifier stays registered, and AddEvent keeps
 * refusing it, until RemoveEvent is called.
 */
#include "game/platform/NativeMsgReceiver.h"

#include "engine/core/Log.h"

namespace GameFramework {

bool NativeMsgReceiver::AddEvent(const std::string& args, ProcessEvent processEvent) {
    if (args.empty() || m_MsgDic.count(args) > 0) return false;
    m_MsgDic.emplace(args, std::move(processEvent));
    return true;
}

bool NativeMsgReceiver::RemoveEvent(const std::string& args) {
    return m_MsgDic.erase(args) > 0;
}

bool NativeMsgReceiver::HasEvent(const std::string& args) const {
    return m_MsgDic.count(args) > 0;
}

bool NativeMsgReceiver::MsgProcess(const std::string& args) {
    if (args.empty()) {
        eng::Log::Warning(eng::FormatIndexed("发放奖励【{0}】失败.", {"null or empty"}));
        return false;
    }
    auto it = m_MsgDic.find(args);
    if (it == m_MsgDic.end()) {
        eng::Log::Warning(eng::FormatIndexed("发放奖励{0}失败.", {args}));
        return false;
    }
    // A copy: the callback may close the screen that owns the registration.
    ProcessEvent callback = it->second;
    // An empty function still counts as registered, so the answer is true although nothing runs.
    if (callback) callback(args);
    return true;
}

}  // namespace GameFramework
