/*
 * Reads the packaged settings on the first question and answers later ones from memory. The store
 * is an optional map, so "not loaded yet" differs from "loaded but empty", and a missing resource
 * is not looked for again until Forget clears the store.
 */
#include "game/ads/VuzodFiles.h"

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Json.h"

namespace Common::Managers {

namespace {
std::optional<std::map<std::string, Common::Model::Settings>>& Loaded() {
    static std::optional<std::map<std::string, Common::Model::Settings>> games;
    return games;
}

// Texts written through an escaping tool keep a backslash before their quotes.
std::string Unescape(std::string text) {
    // The search goes on after the quote just written, so each quote loses one backslash: two
    // backslashes and a quote become one backslash and a quote.
    for (std::size_t at = text.find("\\\""); at != std::string::npos; at = text.find("\\\"", at)) {
        text.replace(at, 2, "\"");
        ++at;
    }
    return text;
}

// Entries whose JSON type does not match their group are skipped, so a number under "strings"
// leaves that key unset and readers get their own default.
Common::Model::Settings Read(const eng::JsonValue& game) {
    Common::Model::Settings settings;
    for (const auto& [key, value] : game["strings"].asMap())
        if (value.isString()) settings.SetString(key, Unescape(value.asString()));
    for (const auto& [key, value] : game["ints"].asMap())
        if (value.isNumber()) settings.SetInt(key, static_cast<std::int32_t>(value.asInt()));
    for (const auto& [key, value] : game["floats"].asMap())
        if (value.isNumber()) settings.SetFloat(key, static_cast<float>(value.asFloat()));
    for (const auto& [key, value] : game["bools"].asMap())
        if (value.isBool()) settings.SetBool(key, value.asBool());
    return settings;
}
}  // namespace

void VuzodFiles::LoadFromText(const std::string& text) {
    // Replaces all earlier games with an empty map before parsing, so damaged text also counts as
    // loaded.
    auto& games = Loaded().emplace();
    const eng::JsonValue root = eng::Json::Parse(text);
    if (!text.empty() && !root.isMap())
        eng::Log::Warning(std::string(RESOURCE_NAME) + " is not a JSON object");
    for (const auto& [name, game] : root.asMap()) games[name] = Read(game);
}

void VuzodFiles::Forget() {
    Loaded().reset();
}

Common::Model::Settings VuzodFiles::GetSettingsForGame(const std::string& game) {
    if (!Loaded()) {
        auto text = eng::Resources::Load<std::string>(RESOURCE_NAME);
        LoadFromText(text ? *text : std::string());
    }
    // Uses find rather than the index operator, so asking for an unlisted game does not add it to
    // the store.
    auto it = Loaded()->find(game);
    return it != Loaded()->end() ? it->second : Common::Model::Settings();
}

}  // namespace Common::Managers
