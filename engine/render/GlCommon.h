#pragma once
// Private to the engine's GL code: the GL ES 3.0 header and small checks. Not for public headers.
#include <GLES3/gl3.h>

#include "engine/platform/GraphicsContext.h"

namespace eng::gl {

// True when GL calls can be made and objects of `generation` are still alive.
inline bool Alive(std::uint64_t generation) {
    return GraphicsContext::Current() != nullptr && generation == GraphicsContext::generation();
}
inline bool Available() {
    return GraphicsContext::Current() != nullptr;
}

}  // namespace eng::gl
