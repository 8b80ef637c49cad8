#pragma once
// Fades what stands between the workshop camera and what it looks at (a lift post in front of the car,
// a wheel in front of the selected disc) instead of letting it block the view. Each frame the overview
// names the focus (a few world points) and the renderers that may stand in the way; one whose mesh a
// line from the camera to a focus point crosses fades out over FADE_SECONDS and back in once clear.
// While faded it draws with the lit transparent shader (alpha blended after the opaque scene, writing
// no depth, so what it hid shows through), and it gets its own shaders and colours back when clear.
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
class Shader;
}

namespace Gameplay {

class OccluderFader {
public:
    static constexpr float FADED_ALPHA = 0.25f;
    static constexpr float FADE_SECONDS = 0.25f;     // real time, out and back in
    static constexpr float RECHECK_SECONDS = 0.1f;   // between tests of what blocks the view
    static constexpr float FOCUS_CLEARANCE = 0.05f;  // world units: what touches the focus is not in front
    static constexpr const char* FADE_SHADER = "_X/Diffuse Transparent";

    // `dt` in real seconds. A candidate fades when it stands before at least `minBlockedShare` of the
    // focus points (one at the least). Renderers no longer named fade back in as well.
    void Update(const eng::vec3& eye, const std::vector<eng::vec3>& focus,
                const std::vector<eng::MeshRenderer*>& candidates, float dt, float minBlockedShare = 0);
    // Gives the renderer its own look back at once (before another look is put on it).
    void Release(const eng::MeshRenderer* renderer);
    void ReleaseAll();
    // 1 for a renderer that is not faded.
    float AlphaOf(const eng::MeshRenderer* renderer) const;
    bool IsFaded(const eng::MeshRenderer* renderer) const { return AlphaOf(renderer) < 1; }

    // The renderer's mesh crosses the line from `from` to `to` (its bounds first, then its triangles).
    static bool Blocks(const eng::MeshRenderer& renderer, const eng::vec3& from, const eng::vec3& to);
    // Where on that line the mesh is first met, as a fraction of the way; none when it is not.
    static std::optional<float> FirstHit(const eng::MeshRenderer& renderer, const eng::vec3& from,
                                         const eng::vec3& to);

private:
    struct Faded {
        eng::Handle<eng::MeshRenderer> renderer;
        std::vector<eng::Shader*> shaders;
        std::vector<eng::vec4> colors;
        float alpha = 1;
        bool blocking = false;
    };
    void Restore(Faded& entry);
    void ApplyAlpha(Faded& entry);
    Faded* Find(const eng::MeshRenderer* renderer);

    std::vector<Faded> faded;
    float sinceCheck = RECHECK_SECONDS;  // the first update tests at once
};

}  // namespace Gameplay
