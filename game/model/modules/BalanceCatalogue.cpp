/*
 * Keeps one callback for the whole process, which has to be installed before the balance keys are
 * declared.
 */
#include "game/model/modules/BalanceCatalogue.h"

#include <stdexcept>

namespace Common::Managers {

namespace {
BalanceCatalogueSource& Source() {
    static BalanceCatalogueSource source;
    return source;
}
}  // namespace

void SetBalanceCatalogueSource(BalanceCatalogueSource source) {
    Source() = std::move(source);
}

BalanceCatalogue FindBalanceCatalogue() {
    if (!Source())
        throw std::runtime_error("No GameConfig in the scene: the balance keys cannot be declared");
    // The source is asked again on each call, so the counts are not cached.
    return Source()();
}

}  // namespace Common::Managers
