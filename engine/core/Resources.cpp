/*
 * Keeps factories and what they made in the current Runtime, keyed by path and type together, so
 * one path can hold resources of several types. LoadRaw makes an entry on first request and shares
 * it afterwards; the folder queries filter the keys and load through it.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace eng {

void Resources::RegisterRaw(std::string path, std::type_index type, Factory factory) {
    auto& map = Runtime::Current().resources;
    auto& entry = map[{std::move(path), type}];
    entry.factory = std::move(factory);
    // Registering again replaces the entry, but holders of the earlier resource keep it alive.
    entry.cached.reset();
    entry.made = false;
}

std::shared_ptr<void> Resources::LoadRaw(std::string_view path, std::type_index type) {
    auto& map = Runtime::Current().resources;
    auto it = map.find({std::string(path), type});
    if (it == map.end()) return nullptr;
    auto& entry = it->second;
    if (!entry.made) {
        // Set before the factory runs, so a failing factory is logged once and later loads return
        // null, and a factory that loads its own path gets null instead of recursing.
        entry.made = true;
        try {
            entry.cached = entry.factory();
        } catch (const std::exception& e) {
            Log::Error("Making resource " + std::string(path) + " (" + TypeName(type) +
                       ") failed: " + e.what());
        }
    }
    return entry.cached;
}

namespace {
bool InFolder(const std::string& path, std::string_view folder) {
    if (folder.empty()) return true;
    std::string prefix(folder);
    // The slash makes "UI" match "UI/TopBar" but not "UIKit/TopBar".
    if (prefix.back() != '/') prefix += '/';
    return path.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

std::vector<std::string> Resources::PathsRaw(std::string_view folder, std::type_index type) {
    std::vector<std::string> out;
    for (auto& [key, entry] : Runtime::Current().resources)
        if (key.second == type && InFolder(key.first, folder)) out.push_back(key.first);
    return out;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllRaw(std::string_view folder, std::type_index type) {
    std::vector<std::shared_ptr<void>> out;
    for (auto& path : PathsRaw(folder, type))
        if (auto r = LoadRaw(path, type)) out.push_back(std::move(r));
    return out;
}

}  // namespace eng
