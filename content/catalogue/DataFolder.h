#pragma once
// Where the game's data files (catalogue, translations) are read from: next to an installed game
// (<prefix>/share/repairshop/data beside <prefix>/bin), else the source tree it was built from.
#include <string>

namespace content {

std::string DataFolder();

}  // namespace content
