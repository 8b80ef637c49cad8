/*
 * Records the latest context made and raises the generation at each construction and destruction;
 * a dying context clears `current` only if it still holds that place.
 */
#include "engine/platform/GraphicsContext.h"

namespace eng {

namespace {
GraphicsContext* current = nullptr;
std::uint64_t contextGeneration = 1;
}  // namespace

GraphicsContext::GraphicsContext() {
    current = this;
    ++contextGeneration;
}

GraphicsContext::~GraphicsContext() {
    if (current == this) current = nullptr;
    ++contextGeneration;
}

GraphicsContext* GraphicsContext::Current() {
    return current;
}

std::uint64_t GraphicsContext::generation() {
    return contextGeneration;
}

}  // namespace eng
