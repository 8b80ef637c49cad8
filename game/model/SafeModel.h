#pragma once
// Makes a model from its description: the stored copy from the preferences store when one exists,
// else a copy of the declared defaults. There is no model server, so the download starts nothing.
#include <functional>
#include <memory>
#include <string>

#include "game/model/ModelDescription.h"
#include "game/model/Settings.h"

namespace eng {
class Behaviour;
}

namespace Common::Model {

class SafeModel {
public:
    enum class Mode {
        GET_CONTENT = 0,
        TWO_STEPS_SETTINGS = 1,
        TWO_STEPS_TRANSLATIONS = 2,
        ONE_STEP_SETTINGS = 3
    };

    SafeModel(std::string app, std::string homeURL, ModelDescription modelDescription,
              Mode mode = Mode::GET_CONTENT);

    // Starts nothing and never calls back: the game runs on defaults or on the stored copy.
    void StartDownloadFromServer(eng::Behaviour* host, std::function<void()> callbackOnDownloaded = {});

    // The one Settings object the model's readers share.
    const std::shared_ptr<Settings>& settings() const { return currentSettings; }
    const ModelDescription& modelDescription() const { return description; }
    const std::string& app() const { return appName; }
    const std::string& homeURL() const { return home; }
    Mode mode() const { return modelMode; }

private:
    std::string appName;
    std::string home;
    ModelDescription description;
    std::shared_ptr<Settings> currentSettings;
    Mode modelMode;
};

}  // namespace Common::Model
