#pragma once
// Draws its object's MeshFilter mesh, submesh i with material i. Shared materials may be used by many
// renderers; materials() swaps them for copies owned by this renderer on first use, as a highlight or
// damage look on one part must not spread to others.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Material;
class Mesh;

class MeshRenderer final : public Component {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value) { enabledFlag = value; }
    // Enabled, on an active object and not being destroyed.
    bool isShown() const;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const { return shared.empty() ? nullptr : shared[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copies (made once; later calls return the same copies).
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
        SetSharedMaterials(std::move(materials));
    }

    // The mesh's bounds in world space (a zero-size box at the object's position without a mesh).
    Bounds bounds() const;
    std::shared_ptr<Mesh> mesh() const;

    // A shell: its mesh closes surfaces around what lies inside it (a car's body around its engine).
    // While it is drawn opaque to an eye outside it, no other renderer lying wholly inside it can
    // show, and the renderer leaves those out; it proves each one inside (MeshInterior) first.
    bool hidesInside() const { return shell; }
    void SetHidesInside(bool value) { shell = value; }

    // Mostly hidden behind other renderers (a car's engine under the bonnet): drawn after the other
    // opaque ones, and left out when no pixel of its box passes the depth test against them (an
    // occlusion query). Renderers whose box the near plane could cut, and those not drawn opaque,
    // draw as usual.
    bool occlusionTested() const { return tested; }
    void SetOcclusionTested(bool value) { tested = value; }

    // Every mesh renderer that exists, in creation order (for the renderer and picking).
    static const std::vector<MeshRenderer*>& All();

    // For the renderer: what it proved of this renderer against a shell, which holds while neither
    // mesh changes shape and the two keep their places to each other.
    struct InsideProof {
        Handle<MeshRenderer> shell;
        std::uint64_t meshStamp = 0, shellStamp = 0;
        mat4 relative{1};  // this renderer's space to the shell's
        bool inside = false;
    };
    std::vector<InsideProof>& insideProofs() { return proofs; }

private:
    bool enabledFlag = true;
    bool ownCopies = false;
    bool shell = false;
    bool tested = false;
    std::vector<std::shared_ptr<Material>> shared;
    std::vector<InsideProof> proofs;
};

}  // namespace eng
