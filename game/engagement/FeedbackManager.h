#pragma once
// Entry point of the support screen for sending the player's message to the maker.
#include <memory>
#include <string>

#include "game/core/Manager.h"
#include "game/engagement/Feedback.h"

namespace Common::Managers {

class FeedbackManager : public Manager {
public:
    void Init() override;

    // An empty message sends nothing.
    void SendFeedback(const std::string& content);
    // An empty message sends nothing; an empty address is sent as a single space.
    void SendFeedbackWithMail(const std::string& mail, const std::string& content);

    Connection::Feedback* feedback() const { return connection.get(); }

private:
    std::unique_ptr<Connection::Feedback> connection;
};

}  // namespace Common::Managers
