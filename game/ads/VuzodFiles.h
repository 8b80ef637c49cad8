#pragma once
// The per-game settings packaged with the application (the text resource "RuntimeVuzodData.json"):
// for each game name, four typed maps of settings, such as the ad networks' keys.
#include <string>

#include "game/model/Settings.h"

namespace Common::Managers {

class VuzodFiles {
public:
    static constexpr const char* RESOURCE_NAME = "RuntimeVuzodData.json";

    // Loaded once per run (a missing or damaged resource counts as an empty file); empty settings for
    // a game the file does not list.
    static Common::Model::Settings GetSettingsForGame(const std::string& game);
    // The file's games from a text; exposed so that the reading rules can be checked without packaging.
    static void LoadFromText(const std::string& text);
    static void Forget();  // the next question loads the resource again
};

}  // namespace Common::Managers
