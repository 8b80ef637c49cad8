// Reading the server's reply, the request body, and the link rules, without a server.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/crosspromo/CrosspromoConnection.h"
#include "game/crosspromo/CrosspromoReply.h"
#include "game/crosspromo/RunningCrosspromoInstance.h"

namespace crosspromo_test {
namespace {

using KorCommon::Crosspromo::CrosspromoConnection;
using KorCommon::Crosspromo::CrosspromoReply;
using KorCommon::Crosspromo::RunningCrosspromoInstance;

// A well-formed reply that the parsing tests use whole or damage in a controlled way. Some of them
// find "15" or "true" with its quotes and replace it by length, so each must occur exactly once
// here and keep its spelling.
const std::string VALID =
    R"({"result": {"enabled": "true", "imageUrl": "https://cdn.example/i.png", "hrefUrl": "store.example/g",
        "campaignId": "c1", "bannerId": "b1", "duration": "15"}})";

TEST(CrosspromoReplyTest, ValidCampaignIsReadFieldByField) {
    auto reply = CrosspromoReply::Parse(VALID);
    ASSERT_TRUE(reply.definition) << reply.failure;
    EXPECT_EQ(reply.definition->textureUrl, "https://cdn.example/i.png");
    EXPECT_EQ(reply.definition->clickUrl, "store.example/g");
    EXPECT_EQ(reply.definition->campaignId, "c1");
    EXPECT_EQ(reply.definition->bannerId, "b1");
    EXPECT_EQ(reply.definition->duration, 15.0f);
    EXPECT_FALSE(reply.definition->IsValid()) << "not before its picture arrives";

    // The duration may come as JSON text or as a JSON number, and both forms must give the same
    // value.
    for (const char* duration : {R"("2.5")", "2.5"}) {
        std::string text = VALID;
        // The four characters replaced are the two digits and their quotes, so the second form
        // leaves a bare number.
        text.replace(text.find(R"("15")"), 4, duration);
        auto decimal = CrosspromoReply::Parse(text);
        ASSERT_TRUE(decimal.definition) << duration << ": " << decimal.failure;
        EXPECT_EQ(decimal.definition->duration, 2.5f);
    }
    std::string jsonFalse = VALID;
    // The six characters include the quotes, which turns the text into a JSON boolean. The
    // campaign must stay on.
    jsonFalse.replace(jsonFalse.find(R"("true")"), 6, "false");
    EXPECT_TRUE(CrosspromoReply::Parse(jsonFalse).definition)
        << "only the text \"false\" switches a campaign off";
}

TEST(CrosspromoReplyTest, DamagedRepliesGiveNoCampaignAndSayWhy) {
    struct Case {
        const char* reply;
        const char* failure;  // part of the reason; empty: silently no campaign
    };
    // This is well-formed JSON with a result object, so its size is what must be reported. The
    // table below keeps a pointer into this string, which therefore has to outlive it.
    const std::string huge = R"({"result": {"x": ")" + std::string(100000, 'a') + R"("}})";
    // Most rows spoil one thing in an otherwise complete reply, so the reason found can be tied to
    // that field. They also leave out "enabled", and its absence must not be what is reported. The
    // "nan" row matters because such a value passes a plain test for being zero or less.
    const Case cases[] = {
        {R"({"result": {"enabled": "false"}})", ""},
        {R"({"error": {"code": 7, "message": "no campaign"}})",
         "Crosspromo response error:\ncode --> 7\nmessage --> no campaign"},
        {"not json at all", "not a JSON object"},
        {"[1, 2, 3]", "not a JSON object"},
        {R"("just a text")", "not a JSON object"},
        {"{}", "missing key: result"},
        {R"({"result": 5})", "missing key: result"},
        {R"({"result": {"imageUrl": "x", "hrefUrl": "y", "campaignId": "c", "duration": "3"}})",
         "missing key: bannerId"},
        {R"({"result": {"imageUrl": 4, "hrefUrl": "y", "campaignId": "c", "bannerId": "b", "duration": "3"}})",
         "not a text: imageUrl"},
        {R"({"result": {"imageUrl": "x", "hrefUrl": ["y"], "campaignId": "c", "bannerId": "b", "duration": "3"}})",
         "not a text: hrefUrl"},
        {R"({"result": {"imageUrl": "x", "hrefUrl": "y", "campaignId": "c", "bannerId": "b"}})",
         "missing key: duration"},
        {R"({"result": {"imageUrl": "x", "hrefUrl": "y", "campaignId": "c", "bannerId": "b", "duration": "soon"}})",
         "duration is not a positive number"},
        {R"({"result": {"imageUrl": "x", "hrefUrl": "y", "campaignId": "c", "bannerId": "b", "duration": "-4"}})",
         "duration is not a positive number"},
        {R"({"result": {"imageUrl": "x", "hrefUrl": "y", "campaignId": "c", "bannerId": "b", "duration": 0}})",
         "duration is not a positive number"},
        {R"({"result": {"imageUrl": "x", "hrefUrl": "y", "campaignId": "c", "bannerId": "b", "duration": "nan"}})",
         "duration is not a positive number"},
        {huge.c_str(), "too large"},
    };
    // An expected reason is looked for as a part of the failure text. The empty one is compared
    // exactly, because an empty text is found in every string and would accept any failure.
    for (const auto& c : cases) {
        auto reply = CrosspromoReply::Parse(c.reply);
        EXPECT_FALSE(reply.definition) << c.reply;
        if (*c.failure == '\0')
            EXPECT_EQ(reply.failure, "") << c.reply;
        else
            EXPECT_NE(reply.failure.find(c.failure), std::string::npos) << c.reply << " -> " << reply.failure;
    }
}

TEST(CrosspromoReplyTest, MangledRepliesNeverCrashAndNeverYieldHalfACampaign) {
    // Truncations, flipped bytes and spliced pieces of a valid reply, with a fixed seed.
    std::mt19937 random(20261223);
    const std::string pieces[] = {"{",  "}",    "[",     "]",    "\"",   ":",    ",",
                                  "\\", "null", "1e999", "\xff", "\x00", "false"};
    int campaigns = 0;
    // The remainder by three shares the rounds equally: 1000 truncations, 1000 byte changes and
    // 1000 insertions.
    for (int i = 0; i < 3000; ++i) {
        std::string text = VALID;
        switch (i % 3) {
            case 0:
                // The new length is at most one less than the old, so at least the final brace is
                // always lost.
                text.resize(random() % text.size());
                break;
            case 1:
                // The limit is drawn again at each check and lies between 1 and 4, so at least one
                // byte and at most four are overwritten.
                for (int k = 0; k < 1 + static_cast<int>(random() % 4); ++k)
                    text[random() % text.size()] = static_cast<char>(random() % 256);
                break;
            default:
                text.insert(random() % text.size(), pieces[random() % std::size(pieces)]);
                break;
        }
        auto reply = CrosspromoReply::Parse(text);
        // Rejection is a fine outcome for damaged text. Only replies that still give a campaign
        // are examined further.
        if (!reply.definition) continue;
        ++campaigns;
        EXPECT_GT(reply.definition->duration, 0.0f) << text;
        // Infinity is greater than zero and would pass the check above. A spliced "1e999" can
        // produce it: put in front of 15 it reads 1e99915, far beyond the range of a float.
        EXPECT_TRUE(std::isfinite(reply.definition->duration)) << text;
    }
    // Without this, a parser that refused everything would pass, as the checks in the loop would
    // not run once.
    EXPECT_GT(campaigns, 0) << "some mangling leaves a valid reply";
}

TEST(CrosspromoReplyTest, RequestBodyHasTheFixedSpacingAndEscapesItsValues) {
    // The whole body is compared, spaces included. CrosspromoWorld::Methods also depends on this
    // spacing when it looks for the click method in a received body.
    EXPECT_EQ(
        CrosspromoConnection::RequestBody("view", "G", "P"),
        R"({ "method": "view", "id": "foo", "params": { "app" : "G", "platform" : "android", "playerId" : "P" } })");
    EXPECT_EQ(
        CrosspromoConnection::RequestBody("click", "修车铺", "a-1"),
        R"({ "method": "click", "id": "foo", "params": { "app" : "修车铺", "platform" : "android", "playerId" : "a-1" } })");
    // The quotes in the app value must stay inside its text and not begin a second "platform" key.
    // In the player value the backslash is doubled and the line break becomes \n.
    EXPECT_EQ(
        CrosspromoConnection::RequestBody("view", "x\", \"platform\" : \"ios", "p\\\n"),
        R"({ "method": "view", "id": "foo", "params": { "app" : "x\", \"platform\" : \"ios", "platform" : "android", "playerId" : "p\\\n" } })");
}

TEST(CrosspromoReplyTest, LinksAreOpenedOverHttps) {
    struct Case {
        const char* link;
        const char* opened;
    };
    for (auto c :
         {Case{"store.example/game", "https://store.example/game"},
          Case{"http://store.example/game", "https://store.example/game"},
          Case{"https://store.example/game", "https://store.example/game"},
          Case{"http://a.example/?next=http://b.example", "https://a.example/?next=https://b.example"},
          Case{"https://a.example/?next=http://b.example", "https://a.example/?next=http://b.example"}})
        EXPECT_EQ(RunningCrosspromoInstance::NormalizeClickUrl(c.link), c.opened) << c.link;
}

}  // namespace
}  // namespace crosspromo_test
