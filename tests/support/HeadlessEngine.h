#pragma once
// A headless engine on the virtual clock with the automation driver and a store of its own in a fresh
// folder, for tests that drive the engine through commands as the end-to-end scripts do.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/automation/AutomationDriver.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class HeadlessEngine {
public:
    // `config` gives what differs (screen size, drawing); the rest is set here.
    explicit HeadlessEngine(eng::EngineConfig config = {}) {
        config.headless = true;
        config.automation = true;
        config.virtualClock = true;
        config.prefsPath = folder / "prefs.db";
        engine = std::make_unique<eng::Engine>(config);
        started = engine->Init();
    }

    nlohmann::json Run(const std::string& line) {
        return nlohmann::json::parse(engine->automation()->Execute(line));
    }

    // Declared first, so that the engine has closed its store before the folder goes.
    TempDir folder;
    std::unique_ptr<eng::Engine> engine;
    bool started = false;
};

}  // namespace testsupport
