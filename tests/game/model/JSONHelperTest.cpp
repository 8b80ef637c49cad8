/*
 * Pins the exact text that the JSON writer produces and the conversions and errors of the reader.
 * NumberFormat comes first because the writer puts its numbers into the output, and its rounding
 * decides which floats survive a round trip. The layout, with its tabs, line breaks and spaces
 * around the colon, is compared character by character, so even a harmless looking change in
 * spacing fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "game/model/JSONHelper.h"
#include "game/model/NumberFormat.h"

using namespace Common::Model;

namespace {
struct Base {
    int id = 7;
    template <class F>
    void ForEachField(F&& f) const {
        f("id", id);
    }
};
// Hands over its own fields before those of the base, and the writer keeps that order: name,
// missing, id. The optional without a value is written as null and not left out.
struct Row : Base {
    std::string name = "a";
    std::optional<int> missing;
    template <class F>
    void ForEachField(F&& f) const {
        f("name", name);
        f("missing", missing);
        Base::ForEachField(f);
    }
};
}  // namespace

// Seven significant digits are kept, so 268451234 and 268451200 give the same text. Fixed notation
// ends at seven digits before the point: 9999999 is still written out, while 10000000 becomes
// 1E+07. Doubles keep more digits and turn to an exponent at 1E+15.
TEST(NumberFormatTest, FloatsUseSevenDigitsAndExponentOutsideTheFixedRange) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {123456.7f, "123456.7"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {268451200.0f, "2.684512E+08"},
        {268451234.0f, "2.684512E+08"},
        {0.0001f, "0.0001"},
        {0.00002f, "0.00002"},
        {0.00001f, "1E-05"},  // the float lies just below 0.00001
        {0.0000012345f, "1.2345E-06"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::FormatFloat(c.value), c.text) << c.text;
    EXPECT_EQ(NumberFormat::FormatDouble(0.1), "0.1");
    EXPECT_EQ(NumberFormat::FormatDouble(123456789012.5), "123456789012.5");
    EXPECT_EQ(NumberFormat::FormatDouble(1e15), "1E+15");
}

TEST(JSONHelperTest, WriterLayout) {
    struct Case {
        const char* what;
        std::string written;
        const char* expected;
    };
    // Keeps the order of insertion. A sorted map would put empty before the Chinese key and change
    // the expected text.
    OrderedMap<std::vector<float>> parts;
    parts.Set("轮毂", {1.5f, 268451200.0f});
    parts.Set("empty", {});
    const std::vector<const char*> withNull = {"a", nullptr};
    // The second argument is the depth in tabs, and false as the third drops the tabs before the
    // opening bracket only; the closing one keeps them. An empty container still gets a line break
    // before its end, and a null in a list stands without any tabs.
    const Case cases[] = {
        {"empty map", JSONHelper::ToJSON(std::map<std::string, int>{}), "{\n}"},
        {"empty list at 1", JSONHelper::ToJSON(std::vector<int>{}, 1, false), "[\n\t]"},
        {"leading tabs", JSONHelper::ToJSON(std::vector<int>{}, 2), "\t\t[\n\t\t]"},
        {"nested float lists", JSONHelper::ToJSON(parts),
         "{\n\t\"轮毂\" : [\n\t\t1.5,\n\t\t2.684512E+08\n\t],\n\t\"empty\" : [\n\t]\n}"},
        {"null in list", JSONHelper::ToJSON(withNull), "[\n\t\"a\",\nnull\n]"},
        {"scalars", JSONHelper::ToJSON(std::vector<bool>{true, false}), "[\n\ttrue,\n\tfalse\n]"},
        {"object fields, own first", JSONHelper::ToJSON(Row{}),
         "{\n\t\"name\" : \"a\",\n\t\"missing\" : null,\n\t\"id\" : 7\n}"},
        {"escaped text", JSONHelper::ToJSON(std::string("say \"hi\"\\\n\x01")),
         "\"say \\\"hi\\\"\\\\\\n\\u0001\""},
        {"char and integers", JSONHelper::ToJSON(std::vector<long long>{-3, 4000000000}),
         "[\n\t-3,\n\t4000000000\n]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.what;
    // A single char is written bare, without the quotes that a string gets.
    EXPECT_EQ(JSONHelper::ToJSON('x'), "x");
    EXPECT_EQ(JSONHelper::ToJSONField("key", 0.5, 1), "\t\"key\" : 0.5");
}

TEST(JSONHelperTest, ReaderConversions) {
    using Deliveries = OrderedMap<std::vector<float>>;
    // Whole numbers, fractions and strings that hold a number all become floats, so the mixed list
    // reads as 1, 2.5 and 3.25.
    auto read = JSONHelper::Deserialize<Deliveries>(R"({"b": [1, 2.5, "3.25"], "a": {}})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(read->begin()->first, "b");  // key order of the text
    EXPECT_EQ(*read->Find("b"), (std::vector<float>{1.0f, 2.5f, 3.25f}));
    EXPECT_TRUE(read->Find("a")->empty());  // an empty map stands for an empty list

    // The reverse also holds: an empty list is accepted where a map is expected.
    auto fromEmptyList = JSONHelper::Deserialize<Deliveries>("[]");
    ASSERT_TRUE(fromEmptyList);
    EXPECT_TRUE(fromEmptyList->empty());
    // Text that is not JSON gives an empty result and no exception; exceptions are kept for valid
    // JSON of the wrong shape.
    EXPECT_FALSE(JSONHelper::Deserialize<Deliveries>("{not json"));
    EXPECT_FLOAT_EQ(*JSONHelper::Deserialize<float>("2.684512E+08"), 268451200.0f);

    // The writer's output reads back to the same values.
    Deliveries original;
    original.Set("x", {0.00001f, 12.5f, 268451234.0f});
    auto back = JSONHelper::Deserialize<Deliveries>(JSONHelper::ToJSON(original));
    ASSERT_TRUE(back);
    // The first two values come back exactly. The third was written with seven digits as
    // 2.684512E+08 and therefore returns as 268451200.
    EXPECT_EQ(*back->Find("x"), (std::vector<float>{0.00001f, 12.5f, 268451200.0f}));
}

TEST(JSONHelperTest, ReaderErrors) {
    using Deliveries = OrderedMap<std::vector<float>>;
    struct Case {
        const char* text;
        const char* message;
    };
    // The message names the type found and the type wanted at the level where reading failed: a
    // bad list element reports float, a bad map value reports list<float>, and a bad root reports
    // the whole map type.
    const Case cases[] = {
        {R"({"a": [true]})", "Cannot convert bool to float"},
        {R"({"a": [null]})", "Cannot convert null to float"},
        {R"({"a": 5})", "Cannot convert int64 to list<float>"},
        {R"({"a": [[1]]})", "Cannot convert list to float"},
        {R"("text")", "Cannot convert string to map<string, list<float>>"},
        {R"([1])", "Cannot convert list to map<string, list<float>>"},
    };
    for (const auto& c : cases) {
        try {
            JSONHelper::Deserialize<Deliveries>(c.text);
            // Reached only when no exception was thrown, so a text that is wrongly accepted cannot
            // pass unnoticed.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const DeserializationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A string is the right kind of value here but does not hold a number, which is reported by a
    // different exception type. Trailing characters count as an error, so 1.5x is not read as 1.5.
    EXPECT_THROW(JSONHelper::Deserialize<Deliveries>(R"({"a": ["1.5x"]})"), FormatException);
    EXPECT_THROW(JSONHelper::Deserialize<Deliveries>(R"({"a": [""]})"), FormatException);
}
