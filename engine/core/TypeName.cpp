/*
 * Turns C++ types into dotted display names: a registered name wins, otherwise the demangled name
 * is used with each "::" made a dot. The registry is shared by the whole program and guarded by
 * its mutex.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace eng {

namespace {
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::string> names;
};
Registry& registry() {
    static Registry r;
    return r;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    char* raw = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails, the mangled name is returned as it is. The buffer comes from malloc,
    // hence free, which accepts null.
    std::string result = (status == 0 && raw != nullptr) ? raw : mangled;
    std::free(raw);
    return result;
}
}  // namespace

void RegisterTypeName(std::type_index type, const char* name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The first name registered for a type stays; emplace ignores later ones.
    r.names.emplace(type, name);
}

std::string TypeName(std::type_index type) {
    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        auto it = r.names.find(type);
        if (it != r.names.end()) return it->second;
    }
    std::string name = Demangle(type.name());
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string ShortTypeName(std::type_index type) {
    std::string full = TypeName(type);
    // Template arguments may hold dots of their own; the class name is the part before them.
    auto end = full.find('<');
    // Searching back from the "<" turns "Common.Box<Common.Item>" into "Box<Common.Item>".
    auto dot = full.rfind('.', end == std::string::npos ? std::string::npos : end);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace eng
