#pragma once
// The "chatbotMessageSend" statistic; StatsManager::ChatbotMessageSend queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class ChatbotMessageSendStat final : public StatOf<ChatbotMessageSendStat> {
public:
    ChatbotMessageSendStat() : StatOf("chatbotMessageSend") {}
};

}  // namespace Common::Statistics
