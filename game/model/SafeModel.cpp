/*
 * Settles in the constructor which values the game runs on and keeps them in one shared Settings
 * object, which nothing in this class replaces later.
 */
#include "game/model/SafeModel.h"

#include "game/model/PreferencesToSettings.h"

namespace Common::Model {

SafeModel::SafeModel(std::string app, std::string homeURL, ModelDescription modelDescription, Mode mode)
    : appName(std::move(app)),
      home(std::move(homeURL)),
      description(std::move(modelDescription)),
      modelMode(mode) {
    // Here description is the member: the constructor parameter has already been moved from.
    if (PreferencesToSettings::HasSavedModelDataFor(description))
        currentSettings = std::make_shared<Settings>(PreferencesToSettings::Load(description));
    else
        currentSettings = std::make_shared<Settings>(description.GetDefaultSettings().ShallowCopy());
}

void SafeModel::StartDownloadFromServer(eng::Behaviour*, std::function<void()>) {}

}  // namespace Common::Model
