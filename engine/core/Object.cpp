/*
 * Gives each object its id and its handle slot, and passes destruction requests on to
 * RequestDestroy.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object(std::string name_)
    : name(std::move(name_)), instanceId(nextInstanceId++), slot(std::make_shared<detail::ObjectSlot>()) {
    slot->object = this;
}

Object::~Object() {
    // Handles share ownership of the slot and can outlive the object; this is what makes them read
    // as empty.
    slot->object = nullptr;
}

void Object::Destroy(Object* object) {
    if (object == nullptr || object->destroyRequested) return;
    object->RequestDestroy(false);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    object->RequestDestroy(true);
}

}  // namespace eng
