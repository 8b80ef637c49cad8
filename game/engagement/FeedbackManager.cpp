/*
 * Builds the sender from the connection settings in Init and runs each send as a coroutine; before
 * Init there is no sender and messages are dropped.
 */
#include "game/engagement/FeedbackManager.h"

#include "game/model/ConnectionInfoManager.h"

namespace Common::Managers {

void FeedbackManager::Init() {
    auto* info = Manager::Get<ConnectionInfoManager>();
    // The sender keeps its own copies of both strings, so later changes to the settings need
    // another Init.
    connection = std::make_unique<Connection::Feedback>(info->gameName, info->homeURL());
}

void FeedbackManager::SendFeedback(const std::string& content) {
    if (content.empty() || connection == nullptr) return;
    StartCoroutine(connection->SendFeedback(content));
}

void FeedbackManager::SendFeedbackWithMail(const std::string& mail, const std::string& content) {
    if (content.empty() || connection == nullptr) return;
    StartCoroutine(connection->SendFeedbackWithMail(mail.empty() ? " " : mail, content));
}

}  // namespace Common::Managers
