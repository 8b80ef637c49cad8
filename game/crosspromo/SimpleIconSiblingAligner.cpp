/*
 * Moves the parent only when it is neither the root nor already directly below it, so a settled
 * hierarchy merely has its sibling order refreshed; an icon without a parent is left alone.
 */
#include "game/crosspromo/SimpleIconSiblingAligner.h"

#include "engine/core/Transform.h"

namespace KorCommon::Crosspromo {

void SimpleIconSiblingAligner::OnGUI() {
    eng::Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    eng::Transform* root = transform()->root();
    if (parent != root && parent->parent() != root) parent->SetParent(root, false);
    transform()->SetAsLastSibling();
}

}  // namespace KorCommon::Crosspromo
