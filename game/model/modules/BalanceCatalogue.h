#pragma once
// How many garages and tools the authored catalogue holds: the pricing and upgrades modules declare
// one key per garage and per tool. The catalogue installs the source that reads the scene's
// configuration; without one (or without a configuration in the scene) the declaration fails.
#include <functional>

namespace Common::Managers {

struct BalanceCatalogue {
    int garageCount = 0;
    int toolCount = 0;
};

using BalanceCatalogueSource = std::function<BalanceCatalogue()>;

void SetBalanceCatalogueSource(BalanceCatalogueSource source);
// Throws std::runtime_error when no catalogue can be found.
BalanceCatalogue FindBalanceCatalogue();

}  // namespace Common::Managers
