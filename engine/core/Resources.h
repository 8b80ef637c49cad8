#pragma once
// Named resources (templates, clips, sprites, data texts) by path, made on first load by a factory
// registered at start-up, then shared. Paths use '/' ("UI/TopBar", "Audio/Click").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class Resources {
public:
    using Factory = std::function<std::shared_ptr<void>()>;

    template <class T>
    static void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        RegisterRaw(std::move(path), typeid(T),
                    [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); });
    }
    template <class T>
    static void RegisterValue(std::string path, std::shared_ptr<T> value) {
        RegisterRaw(std::move(path), typeid(T),
                    [v = std::move(value)]() -> std::shared_ptr<void> { return v; });
    }
    // The resource at the path, or null when nothing of that type is registered there.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadRaw(path, typeid(T)));
    }
    // Every resource of that type directly in the folder or below it, in path order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& raw : LoadAllRaw(folder, typeid(T))) out.push_back(std::static_pointer_cast<T>(raw));
        return out;
    }
    template <class T>
    static std::vector<std::string> PathsOf(std::string_view folder) {
        return PathsRaw(folder, typeid(T));
    }

    static void RegisterRaw(std::string path, std::type_index type, Factory factory);
    static std::shared_ptr<void> LoadRaw(std::string_view path, std::type_index type);
    static std::vector<std::shared_ptr<void>> LoadAllRaw(std::string_view folder, std::type_index type);
    static std::vector<std::string> PathsRaw(std::string_view folder, std::type_index type);
};

}  // namespace eng
