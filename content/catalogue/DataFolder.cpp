/*
 * Finds the data folder from the running program's own path, falling back to the source tree when
 * that path can't be read or has no catalogue.json.
 */
#include "content/catalogue/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace content {

std::string DataFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "repairshop" / "data";
        if (fs::is_regular_file(installed / "catalogue.json", error)) return installed.string();
    }
    return (fs::path(REPAIRSHOP_CONTENT_DIR) / "data").string();
}

}  // namespace content
