/*
 * Posts the player's message as form fields to one of two paths under the home address, depending
 * on whether a mail field goes with it. Both methods are coroutines that issue the request and
 * then wait for it to finish.
 */
#include "game/engagement/Feedback.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

namespace Common::Connection {

Feedback::Feedback(std::string gamename, std::string homeURL)
    : gameName(std::move(gamename)), home(std::move(homeURL)) {}

// The text is taken by value, so the coroutine holds its own copy and does not depend on the
// caller's string.
eng::Task Feedback::SendFeedback(std::string feedback) {
    auto request = eng::Http::Instance().PostForm(
        home + "feedback/sendFeedback",
        {{"platform", "android"}, {"gamename", gameName}, {"mail_content", std::move(feedback)}});
    co_await eng::WaitFor(request);
}

eng::Task Feedback::SendFeedbackWithMail(std::string mail, std::string feedback) {
    eng::Log::Info("sending feedback with mail: " + mail + " " + feedback);
    auto request = eng::Http::Instance().PostForm(home + "feedback/sendFeedbackWithMail",
                                                  {{"platform", "android"},
                                                   {"gamename", gameName},
                                                   {"mail", std::move(mail)},
                                                   {"mail_content", std::move(feedback)}});
    co_await eng::WaitFor(request);
}

}  // namespace Common::Connection
