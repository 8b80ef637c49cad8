/*
 * Answers questions about the user's machine and opens web pages on it. The language comes from
 * the locale variables, cut down to a language code and looked up in a table. The identifier is
 * read from a file, or made and written there, and then served from memory until the folder
 * changes. Addresses pass a scheme and character check before they reach the opener that was set,
 * or the desktop one. The opener, folder and cached identifier are globals of this file without a
 * lock.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

extern char** environ;

namespace eng {

namespace {
struct LanguageCode {
    const char* code;
    SystemLanguage language;
};

// Codes must be lower case, because they are compared with a lower-cased locale. Chinese is
// missing here since its script needs more than the language code.
constexpr std::array<LanguageCode, 40> LANGUAGE_CODES{{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"no", SystemLanguage::Norwegian},
}};

// Indexed by the number of the SystemLanguage value, so the order must follow the enum exactly: 10
// gives "English" and 42 "Unknown". A new language needs its entry at the same position, and the
// bound in SystemLanguageName raised with it.
constexpr const char* LANGUAGE_NAMES[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

class DesktopUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        // No shell: the address is one argument of xdg-open, whatever characters it holds.
        pid_t pid = 0;
        // argv takes pointers to mutable characters, hence the local array and the copy of the
        // address. The list must end with a null pointer.
        char arg0[] = "xdg-open";
        std::string copy = url;
        char* argv[] = {arg0, copy.data(), nullptr};
        int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
        if (rc != 0) {
            Log::Warning("Could not open " + url + ": xdg-open is not available");
            return false;
        }
        // The browser may take its time: reap finished openers later instead of waiting here.
        children.push_back(pid);
        // WNOHANG makes waitpid return 0 for a child that still runs, and only those stay in the
        // list. A reaped child gives its pid and an error gives -1, so both are dropped. Reaping
        // happens only on the next Open, so a finished opener can stay a zombie until then.
        std::erase_if(children, [](pid_t child) {
            int status = 0;
            return waitpid(child, &status, WNOHANG) != 0;
        });
        return true;
    }

private:
    std::vector<pid_t> children;
};

DesktopUrlOpener& desktopOpener() {
    static DesktopUrlOpener opener;
    return opener;
}
UrlOpener* currentOpener = nullptr;
std::string identifierFolder;
std::string cachedIdentifier;
}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    auto i = static_cast<int>(language);
    // Values cast from stored or received numbers may lie outside the enum; they read as "Unknown"
    // instead of indexing past the table.
    if (i < 0 || i > 42) return "Unknown";
    return LANGUAGE_NAMES[i];
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::Unknown;
    std::string lower;
    for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view l(lower);
    // "pt_BR.UTF-8" has become "pt_br.utf-8" and is cut at the underscore to "pt". A plain "de"
    // has no separator and is kept whole.
    std::string_view lang = l.substr(0, l.find_first_of("_.@-"));
    if (lang == "zh") {
        // Traditional for Taiwan, Hong Kong and Macao or an explicit Hant script; simplified otherwise.
        if (l.find("_tw") != std::string_view::npos || l.find("_hk") != std::string_view::npos ||
            l.find("_mo") != std::string_view::npos || l.find("hant") != std::string_view::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    for (auto& entry : LANGUAGE_CODES)
        if (lang == entry.code) return entry.language;
    // Serbian, Croatian and Bosnian share one value in the enum, which the table lists under "sh"
    // only.
    if (lang == "sr" || lang == "hr" || lang == "bs") return SystemLanguage::SerboCroatian;
    return SystemLanguage::Unknown;
}

SystemLanguage Device::systemLanguage() {
    // An empty variable counts as unset. The first one with text decides even if it maps to
    // Unknown: LC_ALL=C hides LANG=de_DE.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void Device::SetIdentifierFolder(std::string folder) {
    identifierFolder = std::move(folder);
    // Dropping the cached value makes the next request read, or create, the file in the new
    // folder.
    cachedIdentifier.clear();
}

std::string Device::deviceUniqueIdentifier() {
    if (!cachedIdentifier.empty()) return cachedIdentifier;
    namespace fs = std::filesystem;
    fs::path folder = identifierFolder.empty() ? fs::path(UserDataFolder()) : fs::path(identifierFolder);
    fs::path file = folder / "device-id";
    {
        std::ifstream in(file);
        std::string id;
        // A first line of exactly 32 characters is taken as it stands. A missing file or another
        // length falls through to a new identifier, which overwrites the file.
        if (in && std::getline(in, id) && id.size() == 32) {
            cachedIdentifier = id;
            return id;
        }
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // Each draw picks one of 16 digits, so 32 of them hold 128 bits; a draw of 29 leaves 13 and
    // gives 'd'.
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    std::error_code ec;
    // The error_code overload keeps a failure from throwing. If the folder could not be made, the
    // stream below does not open and the warning is logged.
    fs::create_directories(folder, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (!out) Log::Warning("Could not keep the device identifier in " + file.string());
    // Kept even when the file could not be written, so the identifier stays the same for this run;
    // a later run would then make another.
    cachedIdentifier = id;
    return id;
}

bool Device::isDevelopmentBuild() {
#ifndef NDEBUG
    return true;
#else
    return Application::isDevelopmentBuild();
#endif
}

bool Device::IsWebAddress(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out;
        for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    std::string l = lower(url.substr(0, 8));
    bool scheme = l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
    if (!scheme) return false;
    // Refuses control characters such as line breaks. The cast matters where char is signed: bytes
    // of UTF-8 text would otherwise be negative and fall below 0x20.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool Device::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"" + std::string(url) +
                     "\": only http and https addresses are opened");
        return false;
    }
    UrlOpener* opener = currentOpener != nullptr ? currentOpener : &desktopOpener();
    return opener->Open(std::string(url));
}

void Device::SetUrlOpener(UrlOpener* opener) {
    // Only the pointer is kept, so the opener must outlive its use here or be replaced with null
    // first.
    currentOpener = opener;
}

}  // namespace eng
