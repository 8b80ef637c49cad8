// Feedback posts as the loopback server receives them, and the e-mail check.
#include "game/engagement/EmailValidator.h"
#include "tests/game/telemetry/TelemetryWorld.h"

namespace telemetry_test {
namespace {

using Common::EmailValidator;
using Common::Managers::FeedbackManager;

using FeedbackTest = TelemetryWorld;

// Clears the login request first, so that the counts and indices below refer to feedback alone.
// The two calls with an empty message come next, and Settle gives a wrongly sent request time to
// arrive before the count is checked.
TEST_F(FeedbackTest, MessagesArePostedWithTheirFieldsAndEmptyOnesAreNot) {
    prefs.SetInt("registrationTs", 1);
    Start();
    ASSERT_TRUE(RunUntilReceived(1));  // the login
    server->Clear();
    auto* feedback = Get<FeedbackManager>();

    feedback->SendFeedback("");
    feedback->SendFeedbackWithMail("me@example.com", "");
    Settle();
    EXPECT_EQ(server->count(), 0u) << "an empty message sends nothing";

    feedback->SendFeedbackWithMail("", "刹车 & 油门");
    // Waiting for the first post before sending the second fixes the order in which the server
    // lists them.
    ASSERT_TRUE(RunUntilReceived(1));
    feedback->SendFeedback("轮胎=好");
    ASSERT_TRUE(RunUntilReceived(2));
    auto requests = server->requests();
    EXPECT_EQ(requests[0].path, "/feedback/sendFeedbackWithMail");
    // An address left empty is sent as one space, hence mail=%20. Fields are percent-encoded as
    // UTF-8 bytes, with a space as %20 and not as a plus; the ampersands in the name and the
    // message become %26 and so cannot split a field.
    EXPECT_EQ(requests[0].body,
              "platform=android&gamename=%E4%BF%AE%E8%BD%A6%E9%93%BA%20test%26co&mail=%20"
              "&mail_content=%E5%88%B9%E8%BD%A6%20%26%20%E6%B2%B9%E9%97%A8");
    // Three spaces follow the colon: the one of the label, the blank that replaces the address,
    // and the one before the message.
    EXPECT_TRUE(Logged("sending feedback with mail:   刹车 & 油门"));
    // The call without an address has its own path and leaves the mail field out altogether.
    EXPECT_EQ(requests[1].path, "/feedback/sendFeedback");
    EXPECT_EQ(requests[1].body,
              "platform=android&gamename=%E4%BF%AE%E8%BD%A6%E9%93%BA%20test%26co"
              "&mail_content=%E8%BD%AE%E8%83%8E%3D%E5%A5%BD");
}

TEST(EmailValidatorTest, AcceptsWellFormedAddressesOnly) {
    struct Case {
        const char* address;
        bool valid;
    };
    // The part before the @ may be quoted and may hold single dots inside, but none at either end.
    // A domain needs a dot and a last label of more than one letter, or four numbers in brackets.
    // Domains outside ASCII are judged in their converted form, so they pass. The line break at
    // the end of one case shows that the whole text has to match.
    const Case cases[] = {
        {"driver@example.com", true},
        {"First.Last+garage@Mail.Example.CO", true},
        {"a@b.cn", true},
        {"o'neil_99@sub-domain.example.org", true},
        {"\"quoted name\"@example.com", true},
        {"admin@[192.168.0.1]", true},
        {"li@例子.中国", true},         // the domain as xn--fsqu00a.xn--fiqs8s
        {"user@bücher.example", true},  // xn--bcher-kva.example
        {"", false},
        {"no.at.sign.example.com", false},
        {"two..dots@example.com", false},
        {".leading@example.com", false},
        {"trailing.@example.com", false},
        {"user@example", false},
        {"user@example.c", false},
        {"user@-example.com", false},
        {"user@example.com-", false},
        {"user@exa_mple.com", false},
        {"user@example..com", false},
        {"user@[1.2.3]", false},
        {"user name@example.com", false},
        {"user@example.com\n", false},
        {"user@exa\xff"
         "mple.com",
         false},  // not text at all: the conversion fails
    };
    for (const auto& c : cases) EXPECT_EQ(EmailValidator::IsValidEmail(c.address), c.valid) << c.address;
}

}  // namespace
}  // namespace telemetry_test
