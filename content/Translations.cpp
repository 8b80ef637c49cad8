/*
 * Registers one loader for each .json file in the data folder's translations directory, keyed by
 * the file name without its extension: en.json becomes Translations/en. A file is opened only when
 * its loader runs, and one that cannot be read then gives a logged error and null.
 */
#include "content/Translations.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "content/catalogue/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace content {

void RegisterTranslations() {
    const std::filesystem::path folder = std::filesystem::path(DataFolder()) / "translations";
    std::error_code error;
    // With the error code passed in, a missing folder gives an empty loop instead of an exception,
    // and the check after the loop logs it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        const std::filesystem::path file = entry.path();
        // The path is captured by value because the loader outlives this loop.
        eng::Resources::Register<std::string>(
            "Translations/" + file.stem().string(), [file]() -> std::shared_ptr<std::string> {
                std::ifstream in(file, std::ios::binary);
                if (!in) {
                    eng::Log::Error("Cannot read " + file.string());
                    return nullptr;
                }
                return std::make_shared<std::string>(std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>());
            });
    }
    if (error) eng::Log::Error("No translation tables in " + folder.string() + ": " + error.message());
}

}  // namespace content
