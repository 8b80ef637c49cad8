#pragma once
// Sends the player's message, with or without an address, to the feedback endpoint under the home
// address. The answer is not read and nothing is retried.
#include <string>

#include "engine/core/Task.h"

namespace Common::Connection {

class Feedback {
public:
    Feedback(std::string gamename, std::string homeURL);

    eng::Task SendFeedback(std::string feedback);
    eng::Task SendFeedbackWithMail(std::string mail, std::string feedback);

    const std::string& gamename() const { return gameName; }
    const std::string& homeURL() const { return home; }

private:
    std::string gameName;
    std::string home;
};

}  // namespace Common::Connection
