#pragma once
// Private to the renderer: the registry behind Renderer::AddOverlayPass, which outlives renderers.
#include <vector>

#include "engine/render/Renderer.h"

namespace eng::overlay {

struct Entry {
    std::uint64_t token;
    int order;
    Renderer::OverlayPass pass;
    Renderer::OverlayCover cover;
};
// In call order: ascending order, then the order they were added.
std::vector<Entry> Snapshot();

}  // namespace eng::overlay
