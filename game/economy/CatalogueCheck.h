#pragma once
// Checks a loaded catalogue against the rules the job generator, the shops and the workshop rely on,
// once at load; the error names the bad entry. Code that uses the catalogue afterwards trusts it.
#include <stdexcept>
#include <string>

namespace Gameplay {

class GameConfig;
class GarageConfig;
class IUpgradesBalance;

class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CatalogueCheck {
public:
    // Names, dependency forest, fitted variants, the tutorial slot, tools, cars, photos, garages and
    // that every depth the generator can reach has an area that fits it.
    static void Check(const GameConfig& config, const IUpgradesBalance& upgrades, int depthMultiplier);
    static void CheckGarage(const GarageConfig& garage, const GameConfig& config,
                            const std::string& sceneName);
    // Fixed store keys that a part or tool name must not take.
    static bool IsReservedKey(const std::string& name);
};

}  // namespace Gameplay
