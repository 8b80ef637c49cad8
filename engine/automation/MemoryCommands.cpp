/*
 * Answers the memory command by parsing the kernel's status text for two values and adding the
 * engine's own counts. The text is read once, so both values come from the same reading.
 */
#include "engine/automation/MemoryCommands.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"

namespace eng {

namespace {
// A "Name:   1234 kB" line of /proc/self/status, in KiB.
std::optional<long long> StatusKiB(const std::string& status, const std::string& name) {
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);) {
        // The colon is part of the match, so a longer field name that merely starts with this one
        // is passed over.
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        long long value = 0;
        std::string unit;
        // Extraction skips the padding, so "VmRSS:   1234 kB" yields 1234; any other unit counts
        // as unreadable.
        if (fields >> value >> unit && unit == "kB") return value;
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

void MemoryCommands::Register(AutomationDriver& driver, Prefs& store) {
    driver.Register("memory", "memory", [&store](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(0, 0, "memory");
        std::ifstream file("/proc/self/status");
        std::stringstream text;
        text << file.rdbuf();
        auto rss = StatusKiB(text.str(), "VmRSS");
        auto peak = StatusKiB(text.str(), "VmHWM");
        // Where the status file cannot be opened the text is empty, and the command ends here.
        if (!rss || !peak) throw AutomationError("the process's memory cannot be read on this system");
        a["rssKiB"] = *rss;
        a["peakRssKiB"] = *peak;
        a["objects"] = Runtime::Current().objectCount();
        a["scenes"] = SceneManager::sceneCount();
        a["prefsKeys"] = store.size();
    });
}

}  // namespace eng
