/*
 * Feeds short literal texts to Json::Parse and checks the value tree that comes back, then checks
 * Json::Quote against literal strings and by parsing its output again. The tests share no state.
 * Refusal has no separate channel here: a refused text and the text null both give a null value,
 * so the tests for bad input ask isNull(). Lookups and accessors of the wrong kind likewise answer
 * null, a fallback or an empty value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

using namespace eng;

TEST(JsonTest, MapsKeepTheirKeyOrder) {
    // The keys are out of alphabetical order at three levels (zeta before alpha, b before a, y
    // before x), so a map that sorted its keys would fail here.
    JsonValue v = Json::Parse(R"({"zeta":1,"alpha":{"b":2,"a":3},"mid":[{"y":0,"x":0}],"alpha2":null})");
    ASSERT_TRUE(v.isMap());
    std::vector<std::string> keys;
    for (auto& [k, _] : v.asMap()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "alpha2"}));
    EXPECT_EQ(v["alpha"].asMap().front().first, "b");
    EXPECT_EQ(v["mid"][0].asMap().front().first, "y");
    // A member that holds null and a missing member read the same through []; Has() is what tells
    // them apart.
    EXPECT_TRUE(v.Has("alpha2"));
    EXPECT_TRUE(v["alpha2"].isNull());
    EXPECT_FALSE(v.Has("nope"));
    EXPECT_TRUE(v["nope"]["deeper"][3].isNull()) << "lookups through missing members read null";
}

TEST(JsonTest, NumbersWithoutAPointAre64BitIntegersTheOthersFloats) {
    struct Case {
        const char* text;
        JsonValue::Type type;
        std::int64_t asInt;
        double asFloat;
    };
    const Case cases[] = {
        {"0", JsonValue::Type::Int, 0, 0.0},
        {"-7", JsonValue::Type::Int, -7, -7.0},
        {"3000000000", JsonValue::Type::Int, 3000000000LL, 3e9},
        {"9223372036854775807", JsonValue::Type::Int, std::numeric_limits<std::int64_t>::max(),
         9.223372036854775807e18},
        {"-9223372036854775808", JsonValue::Type::Int, std::numeric_limits<std::int64_t>::min(),
         -9.223372036854775808e18},
        {"1.0", JsonValue::Type::Float, 1, 1.0},
        {"-2.75", JsonValue::Type::Float, -2, -2.75},
        {"1e3", JsonValue::Type::Float, 1000, 1000.0},
        {"0.1", JsonValue::Type::Float, 0, 0.1},
        // Beyond 64 bits an integer cannot be kept exactly; it becomes the nearest float.
        {"18446744073709551615", JsonValue::Type::Float, std::numeric_limits<std::int64_t>::max(),
         1.8446744073709551615e19},
        // Floats outside the integer range read as the nearest integer there is, not as garbage.
        {"-1e30", JsonValue::Type::Float, std::numeric_limits<std::int64_t>::min(), -1e30},
        {"9.3e18", JsonValue::Type::Float, std::numeric_limits<std::int64_t>::max(), 9.3e18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonValue v = Json::Parse(c.text);
        EXPECT_EQ(v.type(), c.type);
        EXPECT_TRUE(v.isNumber());
        EXPECT_DOUBLE_EQ(v.asFloat(), c.asFloat);
        // The fraction is dropped toward zero, so -2.75 gives -2 and 0.1 gives 0. Past the limits
        // the result stops at the limit: 9.3e18 lies just above the maximum of about 9.22e18 and
        // gives that maximum.
        EXPECT_EQ(v.asInt(), c.asInt);
    }
}

TEST(JsonTest, ScalarsListsAndWrongTypeAccessors) {
    JsonValue v = Json::Parse(R"([true, false, null, "文字\n\u00e9", [], {}])");
    ASSERT_EQ(v.size(), 6u);
    EXPECT_TRUE(v[0].asBool());
    // The fallback is true, so a false answer must come from the stored value.
    EXPECT_FALSE(v[1].asBool(true));
    EXPECT_TRUE(v[2].isNull());
    EXPECT_EQ(v[3].asString(), "文字\n\xc3\xa9");
    EXPECT_TRUE(v[4].isList());
    EXPECT_TRUE(v[5].isMap());
    EXPECT_TRUE(v[99].isNull());
    // Asking a value for another type answers the fallback or an empty value.
    EXPECT_EQ(v[3].asInt(5), 5);
    EXPECT_EQ(v[0].asString(), "");
    EXPECT_TRUE(v[3].asList().empty());
    EXPECT_TRUE(v["key"].isNull());
}

TEST(JsonTest, InvalidTextIsNull) {
    const char* cases[] = {
        "",          "   ",
        "{",         "[1,2",
        "{\"a\":}",  "{'a':1}",
        "[1,]",      "nul",
        "01",        "1.",
        ".5",        "NaN",
        "Infinity",  "{\"a\":1}x",
        "\"\\x\"",   "[\"\xff\xfe\"]",
        "{\"a\" 1}", "// comment\n1",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Json::Parse(text).isNull());
    }
    // The length is passed because the text holds a NUL: the 7 bytes are [ 1 , NUL space 2 ].
    // Without it the string would end after the comma.
    EXPECT_TRUE(Json::Parse(std::string("[1,\0 2]", 7)).isNull());
}

TEST(JsonTest, DeepNestingParsesUpToALimitAndIsRefusedBeyondItWithoutCrashing) {
    auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') + "1" +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    JsonValue v = Json::Parse(nested(200));
    const JsonValue* inner = &v;
    // Each step enters the only element of the current list, so after 200 steps inner points at
    // the 1. The pointer relies on [] returning a reference into v.
    for (int i = 0; i < 200; ++i) inner = &(*inner)[0];
    EXPECT_EQ(inner->asInt(), 1);
    // Far deeper than any document of ours: refused as a whole, not walked into a stack overflow.
    EXPECT_TRUE(Json::Parse(nested(100000)).isNull());
    std::string maps;
    for (int i = 0; i < 100000; ++i) maps += "{\"a\":";
    maps += "1" + std::string(100000, '}');
    EXPECT_TRUE(Json::Parse(maps).isNull());
}

TEST(JsonTest, QuoteEscapesAndSurvivesInvalidText) {
    EXPECT_EQ(Json::Quote("a\"b\\c\n"), R"("a\"b\\c\n")");
    EXPECT_EQ(Json::Quote("修车"), "\"修车\"");
    EXPECT_EQ(Json::Parse(Json::Quote("round \t trip \x01")).asString(), "round \t trip \x01");
    // The byte 0xff cannot occur in UTF-8, and the parser refuses it inside a string. Quote
    // therefore has to put something else in its place; what that is stays open, as long as the
    // result parses as a string.
    std::string quoted = Json::Quote("bad \xff byte");
    EXPECT_TRUE(Json::Parse(quoted).isString()) << quoted;
}
