#pragma once
// Part icons drawn from the parts' own meshes at start-up: each variant's preview mesh framed by a
// camera into a render target with a transparent background. Needs GL; without it icons stay empty.
namespace Gameplay {
class PartsConfig;
}

namespace content {

class PartIconGenerator {
public:
    static constexpr int SIZE = 128;
    // Fills every part's Icon sprite and registers it under its icon name; returns how many were drawn.
    static int RenderAll(Gameplay::PartsConfig& parts);
};

}  // namespace content
