/*
 * Builds a new object tree inside a construction scope and places it under its parent before that
 * scope ends; the result is null when there is no builder or it builds nothing.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

GameObject* Template::Instantiate(Transform* parent, bool worldPositionStays) const {
    Runtime& r = Runtime::Current();
    GameObject* root = nullptr;
    {
        Runtime::ConstructionScope scope(r);
        if (build) root = build();
        if (root == nullptr) {
            Log::Error("Template " + templateName + " built nothing.");
        } else if (parent != nullptr) {
            root->transform()->SetParent(parent, worldPositionStays);
        }
    }
    return root;
}

}  // namespace eng
