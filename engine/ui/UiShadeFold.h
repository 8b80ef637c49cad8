#pragma once
// A popup's shade, a translucent plain colour over the whole screen, blends every pixel drawn before
// it once more. The canvas renderer leaves such quads out and draws their effect into the colours of
// what lies under them instead: the quads before them get tinted vertex colours, and the cameras the
// returned tint (see ColorTint), which gives the same picture within rounding.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UiMesh.h"

namespace eng {

struct UiShadeFold {
    ColorTint under;  // for everything drawn before the first quad left out (the cameras)
    int folded = 0;   // quads left out
};

// Finds the shades among `quads` (drawing order, four vertices each) that can be folded, marks them
// in `skip` and tints the vertex colours before them. Quads already marked in `skip` are not drawn
// and are left alone. A quad is tinted through its vertex colour, which a texture multiplies: exact
// for plain colour and glyphs, for sprites whose pixels share one colour (a shape in alpha), and for
// any sprite under a black shade; a coloured shade with any other sprite under it is left to be
// drawn. `whiteUv` is where plain colour samples the atlas.
UiShadeFold FoldShades(std::vector<UiVertex>& vertices, const std::vector<UiQuadInfo>& quads,
                       std::vector<bool>& skip, vec2 screen, vec2 whiteUv);

}  // namespace eng
