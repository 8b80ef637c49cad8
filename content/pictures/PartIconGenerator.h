#pragma once
// Icons drawn from the objects' own meshes at start-up: each mesh framed by a camera into a render
// target with a transparent background. Part icons come from the parts' preview objects, tool icons
// from the tool props of the garages. Needs GL; without it icons stay empty.
#include <vector>

namespace eng {
class GameObject;
}
namespace Gameplay {
class PartsConfig;
struct Picture;
}  // namespace Gameplay

namespace content {

class PartIconGenerator {
public:
    static constexpr int SIZE = 128;
    struct Request {
        eng::GameObject* source;     // an object with a MeshFilter and a MeshRenderer
        Gameplay::Picture* picture;  // gets the sprite; registered as a resource under its name
    };
    // Fills every part's Icon sprite and registers it under its icon name; returns how many were drawn.
    static int RenderAll(Gameplay::PartsConfig& parts);
    static int Render(const std::vector<Request>& requests);
};

}  // namespace content
