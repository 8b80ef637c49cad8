#pragma once
// A screen-space overlay canvas: the root of a UI tree. Each frame it lays the tree out against the
// screen (through its scaler), collects the graphics in drawing order (tree order, later siblings on
// top) with their group alpha and clip, and builds the frame's mesh. The event system raycasts
// against the same order, front to back.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class Graphic;
class RectTransform;

class Canvas : public Behaviour {
public:
    // Canvases draw in ascending order, equal orders by creation.
    int sortingOrder = 0;

    RectTransform* rectTransform() const;
    float scaleFactor() const { return scale; }
    float referencePixelsPerUnit() const { return refPixelsPerUnit; }

    // Lays out the whole tree and refreshes the drawing order.
    void UpdateLayout();
    // UpdateLayout, then every graphic's geometry into the mesh.
    const UiMesh& BuildMesh();
    const UiMesh& mesh() const { return frameMesh; }
    // Active, enabled graphics in drawing order, as of the last layout.
    const std::vector<Graphic*>& graphics() const { return drawOrder; }

    // Enabled root canvases, in drawing order.
    static std::vector<Canvas*> AllCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Inherited {
        float alpha;
        bool hasClip;
        UiRect clip;
    };
    void LayoutNode(RectTransform& rt, const Inherited& in);

    float scale = 1;
    float refPixelsPerUnit = 100;
    std::vector<Graphic*> drawOrder;
    UiMesh frameMesh;
    std::uint64_t order = 0;
    std::uint64_t laidOutVersion = ~0ull;
};

}  // namespace eng
