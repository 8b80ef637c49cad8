#pragma once
// The "chatbotLaunched" statistic; StatsManager::ChatbotLaunched queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class ChatbotLaunchedStat final : public StatOf<ChatbotLaunchedStat> {
public:
    ChatbotLaunchedStat() : StatOf("chatbotLaunched") {}
};

}  // namespace Common::Statistics
