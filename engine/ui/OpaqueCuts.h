#pragma once
// Leaves out of the UI's quads the parts that a later opaque quad paints over, so that a painter's
// order without a depth buffer shades those pixels once.
#include <cstddef>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace eng::opaque_cuts {

// The frame's quads in drawing order: four vertices each, (min, min), (max, min), (max, max),
// (min, max) for an axis-aligned quad. Each quad that is not hidden, is axis-aligned and is overlapped
// by later opaque axis-aligned quads of at least `minOccluderPixels` is replaced, in its place in the
// order, by the pieces of it that none of them covers (texture coordinates follow the cut); a quad
// they cover entirely becomes hidden. The picture is the same: every pixel gets the colour of the
// last quad covering it either way. Returns the pixels no longer drawn.
float CutCovered(std::vector<UiVertex>& vertices, std::vector<UiQuadInfo>& quads, std::vector<bool>& hidden,
                 float minOccluderPixels);

}  // namespace eng::opaque_cuts
