#pragma once
// The looks the workshop puts on the car's parts besides the selection's highlight: the condition tint
// of analysed parts and the pulse that points at a part (the tutorial's target, the part to take off
// first). Each is the highlight shader with a colour of its own; the part's own shaders come back
// when the look is cleared. The overview decides each frame which part wears which look, and leaves
// the selected part (its highlight) and faded parts (OccluderFader) alone.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
class Shader;
}

namespace Gameplay {

class PartLooks {
public:
    static constexpr const char* LOOK_SHADER = "_X/Diffuse + Color Highlight";

    void Show(eng::MeshRenderer& renderer, const eng::vec4& color);
    void Clear(const eng::MeshRenderer* renderer);
    void ClearAll();
    bool Wears(const eng::MeshRenderer* renderer) const;
    // Every renderer wearing a look (for the overview to clear those it no longer wants).
    std::vector<eng::MeshRenderer*> Worn() const;
    // The colour the renderer wears, or transparent black.
    eng::vec4 ColorOf(const eng::MeshRenderer* renderer) const;

private:
    struct Entry {
        eng::Handle<eng::MeshRenderer> renderer;
        std::vector<eng::Shader*> shaders;
        eng::vec4 color{0};
    };
    std::vector<Entry> worn;
};

}  // namespace Gameplay
