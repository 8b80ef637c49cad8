#pragma once
// What the game asks of the device: its language, a stable identifier, the product name, whether this
// is a development build, and opening web pages.
#include <string>
#include <string_view>

namespace eng {

// The platform's language list; the numbers are part of what is stored and sent.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

const char* SystemLanguageName(SystemLanguage language);
// From a POSIX locale name such as "zh_CN.UTF-8", "pt_BR" or "C".
SystemLanguage LanguageFromLocale(std::string_view locale);

// Opens a page in the user's browser; the desktop opener runs `xdg-open` without a shell.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

class Device {
public:
    // LC_ALL, then LC_MESSAGES, then LANG.
    static SystemLanguage systemLanguage();
    // Made once per installation and kept in the user's data folder (next to the store).
    static std::string deviceUniqueIdentifier();
    static void SetIdentifierFolder(std::string folder);
    static const char* productName() { return "修车铺"; }
    static bool isDevelopmentBuild();
    // Only http and https addresses are opened; anything else is logged and refused.
    static bool OpenURL(std::string_view url);
    static void SetUrlOpener(UrlOpener* opener);  // null restores the desktop opener
    static bool IsWebAddress(std::string_view url);
};

}  // namespace eng
