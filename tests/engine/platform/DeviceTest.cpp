/*
 * Checks how the device layer maps locales to languages, keeps a per-installation identifier and
 * hands web addresses to the desktop's opener. The tests work on real process state: environment
 * variables, files in temporary folders, a forked child and a stub program on PATH. EnvGuard
 * restores the variables afterwards, while the stub's record file shows exactly what was launched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/platform/Device.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {
// Sets environment variables for one test and puts the old values back afterwards.
class EnvGuard {
public:
    // A null value unsets the variable. Only the first call for a name saves the old value, so
    // setting LC_MESSAGES twice in a test still restores what was there before it.
    void Set(const char* name, const char* value) {
        if (!saved.contains(name)) {
            const char* old = std::getenv(name);
            // nullopt records that the variable was not set, which differs from being set to an
            // empty string and is restored with unsetenv.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        for (auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};
}  // namespace

TEST(DeviceTest, LocalesMapToThePlatformLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Case, encoding and modifier suffixes do not matter. For Chinese the region or script picks
    // the variant, and a bare zh counts as simplified. Names that are not a known language code,
    // such as C or english, give Unknown.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"EN_gb", SystemLanguage::English},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS", SystemLanguage::SerboCroatian},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
}

TEST(DeviceTest, LanguageTableHasFortyThreeNamedValues) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    std::set<std::string> names;
    // Values 0 to 42 make 43 entries. The set drops duplicates, so a size of 43 proves that every
    // name is different.
    for (int i = 0; i <= 42; ++i) names.insert(SystemLanguageName(static_cast<SystemLanguage>(i)));
    EXPECT_EQ(names.size(), 43u);
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::English), "English");
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    // One past the last value must fall back to a name instead of reading beyond the table.
    EXPECT_STREQ(SystemLanguageName(static_cast<SystemLanguage>(43)), "Unknown");
}

TEST(DeviceTest, SystemLanguageReadsLcAllThenLcMessagesThenLang) {
    EnvGuard env;
    env.Set("LC_ALL", nullptr);
    // An empty variable counts as unset, so the lookup goes on to LANG.
    env.Set("LC_MESSAGES", "");
    env.Set("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseSimplified);
    // LANG is still set to Chinese here, so French shows that LC_MESSAGES goes before it. LC_ALL
    // then overrides both.
    env.Set("LC_MESSAGES", "fr_FR");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::French);
    env.Set("LC_ALL", "en_US");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Unknown);
}

TEST(DeviceTest, IdentifierIsMadeOnceAndKept) {
    testsupport::TempDir dir;
    Device::SetIdentifierFolder(dir.path().string());
    std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // Only lower-case hex digits are allowed; npos means no other character was found.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Device::deviceUniqueIdentifier(), id);

    // Another process reading the same folder gets the same identifier.
    pid_t pid = fork();
    if (pid == 0) {
        Device::SetIdentifierFolder(dir.path().string());
        // The child reports through its exit status. _exit ends it without running destructors or
        // returning into the test runner, which belongs to the parent.
        _exit(Device::deviceUniqueIdentifier() == id ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit status is meaningful only after a normal exit, so a child killed by a signal fails
    // here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Another installation has another one; a damaged file is replaced by a new, valid one.
    testsupport::TempDir other;
    Device::SetIdentifierFolder(other.path().string());
    EXPECT_NE(Device::deviceUniqueIdentifier(), id);
    // This overwrites the stored identifier in the first folder with text that is not 32 hex
    // digits.
    testsupport::WriteFile(dir / "device-id", "garbage\n");
    Device::SetIdentifierFolder(dir.path().string());
    std::string replaced = Device::deviceUniqueIdentifier();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, id);
    // Setting the folder again and getting the same value shows that the replacement is kept.
    Device::SetIdentifierFolder(dir.path().string());
    EXPECT_EQ(Device::deviceUniqueIdentifier(), replaced);
    // The folder is static state in Device and would otherwise carry over into later tests.
    Device::SetIdentifierFolder("");
}

namespace {
// A stand-in for xdg-open on PATH that writes its argument count and arguments to a file.
class StubOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // The argument count comes first, then one line per argument, so a call with one plain
        // address writes two lines. Output is appended, so successive calls add up in the record.
        std::string script =
            "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '" + record +
            "'\n";
        testsupport::WriteFile(dir / "xdg-open", script);
        // The stub must be executable to be found and run through PATH.
        chmod((dir / "xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        // The stub's folder goes first so that it is found before an installed xdg-open.
        env.Set("PATH", (dir.path().string() + ":" + (path ? path : "/usr/bin:/bin")).c_str());
        Device::SetUrlOpener(nullptr);
    }
    // Waits for the stub to have written the given number of lines.
    std::string Received(std::size_t lines) {
        // The opener can still be running when OpenURL returns, so the file is polled for up to
        // 500 * 10 ms = 5 s. On timeout the caller gets whatever was written, and its comparison
        // shows the difference.
        for (int i = 0; i < 500; ++i) {
            std::string got = testsupport::ReadFile(record);
            if (static_cast<std::size_t>(std::count(got.begin(), got.end(), '\n')) >= lines) return got;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return testsupport::ReadFile(record);
    }

    testsupport::TempDir dir;
    // Built from dir, so it has to be declared after it.
    std::string record = dir / "received";
    EnvGuard env;
};
}  // namespace

TEST_F(StubOpener, WebAddressesReachTheOpenerAsOneUntouchedArgument) {
    // The spaces, quotes and substitutions would be split or executed if the address went through
    // a shell. A count of 1 shows that it did not.
    const std::string url = "https://example.test/privacy?game=修车铺&q=a b;$(touch x)|`id`";
    EXPECT_TRUE(Device::OpenURL(url));
    EXPECT_EQ(Received(2), "1\n" + url + "\n");
    // The scheme is matched regardless of case, but the address is passed on as written.
    EXPECT_TRUE(Device::OpenURL("HTTP://EXAMPLE.TEST"));
    EXPECT_EQ(Received(4), "1\n" + url + "\n1\nHTTP://EXAMPLE.TEST\n");
    // The embedded touch command would have created this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(StubOpener, EverythingElseIsRefusedAndLogged) {
    // Besides other schemes, the list holds near misses: an option-like word, a longer scheme, a
    // leading space, a missing scheme and control characters inside an otherwise valid address.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.test/",
        "mailto:someone@example.test",
        "--help",
        "",
        "httpx://example.test",
        " https://example.test",
        "example.test",
        "https://example.test/\nsecond line",
        "http://a\x7f",
    };
    for (const char* url : refused) {
        // A new capture for each address, so every refusal has to log its own warning.
        testsupport::LogCapture log;
        EXPECT_FALSE(Device::OpenURL(url)) << url;
        EXPECT_NE(log.Find(LogLevel::Warning, "only http and https"), "") << url;
    }
    // A stub started by mistake would write a little later, so it gets time to do so before the
    // record is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(record)) << testsupport::ReadFile(record);
}

TEST_F(StubOpener, MissingOpenerFailsWithAWarning) {
    // No such folder was created, so the lookup finds no opener. SetUp already saved the original
    // PATH, and that is the value restored.
    env.Set("PATH", (dir / "empty").c_str());
    testsupport::LogCapture log;
    EXPECT_FALSE(Device::OpenURL("https://example.test/"));
    EXPECT_NE(log.Find(LogLevel::Warning, "xdg-open"), "");
}
