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

// A translucent quad of one colour over texels all opaque and of one colour, lying wholly on an
// opaque quad of one colour, paints one colour wherever nothing drawn between the two lies: those
// parts of it become opaque quads of plain colour (`plain` at `whiteUv`, the blend of the two
// colours), which CutCovered then takes out of the quad under them; the rest of it stays as it was.
// The picture is the same within the blend's rounding. Returns the quads so split.
int FlattenOntoOpaque(std::vector<UiVertex>& vertices, std::vector<UiQuadInfo>& quads,
                      std::vector<bool>& hidden, UiTextureRef plain, vec2 whiteUv);

}  // namespace eng::opaque_cuts
