/*
 * Pins how texts change case and how a display name becomes a translation key. Each case is
 * written out in full for Chinese, Latin, Cyrillic and full-width letters, so that a change to one
 * rule shows which script it touches. The mode test then checks that each mode of TranslateText
 * leads to the matching change.
 */
#include <gtest/gtest.h>

#include "game/localization/NameTranslations.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslateText.h"

using Common::Localization::StringTransformations;
using Mode = Common::Localization::TranslateText::TransformationMode;

// Title case raises the first letter of a word and lowers the rest, but leaves a word in capitals
// alone: wORLD becomes World, while OK stays OK. A hyphen starts a new word and an apostrophe does
// not. In firstUpper only the very first character can be raised and everything after it is
// lowered, so a text that starts with a Chinese character ends up without capitals.
TEST(StringTransformationsTest, CaseChangesForChineseLatinAndMixedTexts) {
    struct Case {
        const char* input;
        const char* upper;
        const char* lower;
        const char* title;
        const char* firstUpper;
    };
    const Case cases[] = {
        {"", "", "", "", ""},
        {"OK GO", "OK GO", "ok go", "OK GO", "Ok go"},
        {"hello wORLD OK", "HELLO WORLD OK", "hello world ok", "Hello World OK", "Hello world ok"},
        {"好的", "好的", "好的", "好的", "好的"},
        {"先卸载 brake DISC!", "先卸载 BRAKE DISC!", "先卸载 brake disc!", "先卸载 Brake DISC!",
         "先卸载 brake disc!"},
        {"x2 (交货时间 01:30)", "X2 (交货时间 01:30)", "x2 (交货时间 01:30)", "X2 (交货时间 01:30)",
         "X2 (交货时间 01:30)"},
        {"zażółć GĘŚLĄ", "ZAŻÓŁĆ GĘŚLĄ", "zażółć gęślą", "Zażółć GĘŚLĄ", "Zażółć gęślą"},
        {"привет МИР", "ПРИВЕТ МИР", "привет мир", "Привет МИР", "Привет мир"},
        {"ｏｋ，好", "ＯＫ，好", "ｏｋ，好", "Ｏｋ，好", "Ｏｋ，好"},
        {"o'neil's car-wash", "O'NEIL'S CAR-WASH", "o'neil's car-wash", "O'neil's Car-Wash",
         "O'neil's car-wash"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringTransformations::ToUpper(c.input), c.upper) << c.input;
        EXPECT_EQ(StringTransformations::ToLower(c.input), c.lower) << c.input;
        EXPECT_EQ(StringTransformations::ToTitleCase(c.input), c.title) << c.input;
        EXPECT_EQ(StringTransformations::FirstLetterUpper(c.input), c.firstUpper) << c.input;
    }
    // Bytes that are not UTF-8 pass through unchanged.
    EXPECT_EQ(StringTransformations::ToUpper("a\xff"
                                             "b\xe5"),
              "A\xff"
              "B\xe5");
}

TEST(StringTransformationsTest, TranslateTextTransformations) {
    using Common::Localization::TranslateText;
    // The input is already in capitals, so a mode that changed anything by mistake would show.
    EXPECT_EQ(TranslateText::Transform("OK GO", Mode::UNTOUCHED), "OK GO");
    EXPECT_EQ(TranslateText::Transform("ok go", Mode::TO_UPPER), "OK GO");
    EXPECT_EQ(TranslateText::Transform("OK GO", Mode::TO_LOWER), "ok go");
    EXPECT_EQ(TranslateText::Transform("see OK", Mode::TO_TITLE_CASE), "See OK");
    EXPECT_EQ(TranslateText::Transform("OK GO", Mode::FIRST_LETTER_UPPER), "Ok go");
}

TEST(StringTransformationsTest, CustomNameToKey) {
    // A run of white space of any kind becomes one dot, also at the ends, where it is not trimmed:
    // the spaces around Oil Filter leave a dot on each side. Latin letters are lowered;
    // underscores and Chinese characters stay.
    const std::pair<const char*, const char*> cases[] = {
        {"Front Brake Disc", "front.brake.disc"},
        {"  Oil \t\n Filter ", ".oil.filter."},
        {"刹车盘 左前", "刹车盘.左前"},
        {"spark_plug", "spark_plug"},
    };
    for (auto [name, key] : cases) EXPECT_EQ(NameTranslations::CustomNameToKey(name), key) << name;
}
