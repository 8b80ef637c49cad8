// The automation command that reports the process's memory, read-only: `memory` answers the resident
// set now and its peak so far, in KiB, as the kernel counts them, the scene objects alive and the keys
// of the store, so that a long scripted session can show whether memory grows from job to job and what holds
// it.
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"

namespace eng {

namespace {
// A "Name:   1234 kB" line of /proc/self/status, in KiB.
std::optional<long long> StatusKiB(const std::string& status, const std::string& name) {
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        long long value = 0;
        std::string unit;
        if (fields >> value >> unit && unit == "kB") return value;
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

void Engine::RegisterMemoryCommands() {
    driver->Register("memory", "memory", [this](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(0, 0, "memory");
        std::ifstream file("/proc/self/status");
        std::stringstream text;
        text << file.rdbuf();
        auto rss = StatusKiB(text.str(), "VmRSS");
        auto peak = StatusKiB(text.str(), "VmHWM");
        if (!rss || !peak) throw AutomationError("the process's memory cannot be read on this system");
        a["rssKiB"] = *rss;
        a["peakRssKiB"] = *peak;
        a["objects"] = world->objectCount();
        a["scenes"] = SceneManager::sceneCount();
        a["prefsKeys"] = store->size();
    });
}

}  // namespace eng
