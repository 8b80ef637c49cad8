#pragma once
// Case changes of UTF-8 texts. Letters of the Latin, Greek and Cyrillic scripts (full-width Latin
// included) change case; Chinese and every other character stay as they are, so mixed texts keep
// their Chinese untouched. The same rules apply whatever the device's locale.
#include <string>
#include <string_view>

namespace Common::Localization {

class StringTransformations {
public:
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    // Each word's first letter upper case and the rest lower case; words written entirely in
    // capitals ("OK") stay as they are.
    static std::string ToTitleCase(std::string_view text);
    // The first character upper case and everything after it lower case ("OK GO" -> "Ok go").
    static std::string FirstLetterUpper(std::string_view text);
};

}  // namespace Common::Localization
