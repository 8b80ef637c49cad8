#include "content/track/TestTrackGenerator.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "content/geometry/EngineMesh.h"
#include "content/geometry/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/screens/testdrive/TestWorldConfig.h"

// The world is built in steps, each a function below: the centre line (CentreLine), its frames
// (TrackFrames), the road (LayRoad), kerbs (LayKerbs), gravel run-off (LayRunOff), the field and the
// land beyond it (LayField), the fence round the field (BuildFence), trees, cones and hills
// (PlantScenery, into pieces of the ground: ScenePieces), and the scene objects with their colliders
// (Assemble).

namespace content {

using eng::vec2;
using eng::vec3;
using eng::vec4;
namespace sh = shapes;

namespace {
constexpr float PI = 3.14159265f;
constexpr float STEP = 2.0f;  // units between centre-line points
constexpr float HALF_ROAD = TestTrackGenerator::ROAD_WIDTH / 2;
constexpr float KERB_WIDTH = 1.0f;
constexpr float FIELD_MARGIN = 40.0f;  // from the road's outermost point to the fence
constexpr float FENCE_HEIGHT = 1.3f;
constexpr float TREE_CLEARANCE = 26.0f;  // trees inside the fence stay this far from the centre line
constexpr vec4 ASPHALT{0.3f, 0.3f, 0.32f, 1};
constexpr vec4 PAINT{0.95f, 0.95f, 0.9f, 1};
constexpr vec4 KERB_RED{0.85f, 0.15f, 0.12f, 1};
constexpr vec4 KERB_WHITE{0.95f, 0.95f, 0.95f, 1};
constexpr vec4 GRAVEL{0.82f, 0.72f, 0.52f, 1};
constexpr vec4 WOOD{0.72f, 0.56f, 0.38f, 1};
constexpr vec4 CONE_ORANGE{0.95f, 0.45f, 0.1f, 1};

// The control polygon of the loop (x, z): a uniform cubic B-spline through it gives a smooth road
// whose bends stay wider than about 38 units, a long straight on the left where the car starts and an
// S-bend on the right.
const vec2 CONTROL[] = {{0, -126}, {54, -126}, {81, -90},  {81, -36}, {56, 0},  {56, 45},   {84, 88},
                        {64, 134}, {0, 144},   {-54, 135}, {-81, 90}, {-81, 0}, {-81, -84}, {-58, -124}};

// One point of the centre line with the road's directions there.
struct Frame {
    vec3 point;
    vec3 forward;  // along the road, in driving order
    vec3 side;     // level, square to `forward`: the positive offsets of the strips
    float turn;    // curvature toward +side (1 / radius), negative when the road turns the other way
};

std::vector<Frame> TrackFrames(const std::vector<vec3>& line) {
    const std::size_t n = line.size();
    std::vector<Frame> frames(n);
    for (std::size_t i = 0; i < n; ++i) {
        const vec3 prev = line[(i + n - 1) % n], next = line[(i + 1) % n];
        Frame& f = frames[i];
        f.point = line[i];
        f.forward = glm::normalize(next - prev);
        f.side = glm::normalize(glm::cross(vec3(0, 1, 0), f.forward));
        const vec3 inDir = glm::normalize(line[i] - prev), outDir = glm::normalize(next - line[i]);
        const float ds = (glm::length(line[i] - prev) + glm::length(next - line[i])) / 2;
        f.turn = glm::dot(outDir - inDir, f.side) / ds;
    }
    return frames;
}

std::shared_ptr<const MeshData> Keep(MeshData m) {
    return std::make_shared<const MeshData>(std::move(m));
}

// The small scenery (fence posts, trees, cones) gathered into square pieces of the ground by where
// each thing stands, so that the camera leaves out the pieces behind it or beside its view instead of
// drawing the whole circuit's scenery as one mesh.
class ScenePieces {
public:
    static constexpr float SIZE = 60.0f;  // the side of a piece, in units

    MeshData& At(vec2 p) {
        const auto cell = std::make_pair(static_cast<int>(std::floor(p.x / SIZE)),
                                         static_cast<int>(std::floor(p.y / SIZE)));
        return cells_[cell];
    }
    std::vector<MeshData> Take() {
        std::vector<MeshData> out;
        for (auto& [cell, mesh] : cells_) out.push_back(std::move(mesh));
        cells_.clear();
        return out;
    }

private:
    std::map<std::pair<int, int>, MeshData> cells_;
};

// A flat strip beside the centre line between two offsets (along `side`) through `count` frames from
// frame `from` (wrapping round the loop), `height` above the road's level, coloured per frame.
template <class ColourOf>
void Ribbon(MeshData& m, const std::vector<Frame>& frames, std::size_t from, std::size_t count, float inner,
            float outer, float height, ColourOf colourOf) {
    const std::size_t n = frames.size();
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const vec3 up(0, TestTrackGenerator::ROAD_HEIGHT + height, 0);
    for (std::size_t k = 0; k < count; ++k) {
        const Frame& f = frames[(from + k) % n];
        const vec4 colour = colourOf(from + k);
        m.AddVertex(f.point + f.side * inner + up, {0, 1, 0}, {0, float(k)}, colour);
        m.AddVertex(f.point + f.side * outer + up, {0, 1, 0}, {1, float(k)}, colour);
    }
    for (std::uint32_t k = 0; k + 1 < count; ++k) {
        const std::uint32_t a = base + k * 2;
        // Faces up: cross(b - a, c - a) must point to +Y.
        const vec3 e1 = m.positions[a + 2] - m.positions[a], e2 = m.positions[a + 1] - m.positions[a];
        if (glm::cross(e1, e2).y > 0) {
            m.AddTriangle(a, a + 2, a + 1);
            m.AddTriangle(a + 1, a + 2, a + 3);
        } else {
            m.AddTriangle(a, a + 1, a + 2);
            m.AddTriangle(a + 1, a + 3, a + 2);
        }
    }
}

void RibbonLoop(MeshData& m, const std::vector<Frame>& frames, float inner, float outer, float height,
                vec4 colour) {
    Ribbon(m, frames, 0, frames.size() + 1, inner, outer, height, [colour](std::size_t) { return colour; });
}

// Runs of consecutive frames (wrapping round the loop) for which `inside` holds: first frame, count.
template <class Pred>
std::vector<std::pair<std::size_t, std::size_t>> Runs(const std::vector<Frame>& frames, Pred inside) {
    const std::size_t n = frames.size();
    std::size_t start = 0;
    while (start < n && inside(start)) ++start;  // begin at a frame outside every run
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    if (start == n) return {{0, n + 1}};
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t i = (start + k) % n;
        if (!inside(i)) continue;
        std::size_t end = i;
        while (inside((end + 1) % n) && (end + 1) % n != start) end = (end + 1) % n;
        runs.push_back({i, (end + n - i) % n + 1});
        k += (end + n - i) % n;
    }
    return runs;
}

// Asphalt, white edge lines, centre dashes and a chequered start line across the road at the start.
void LayRoad(const std::vector<Frame>& frames, std::size_t start, MeshData& road, MeshData& markings) {
    RibbonLoop(road, frames, -HALF_ROAD, HALF_ROAD, 0.01f, ASPHALT);
    RibbonLoop(markings, frames, -HALF_ROAD + 0.3f, -HALF_ROAD + 0.5f, 0.02f, PAINT);
    RibbonLoop(markings, frames, HALF_ROAD - 0.5f, HALF_ROAD - 0.3f, 0.02f, PAINT);
    for (std::size_t i = 0; i + 2 < frames.size(); i += 4)
        if (i != start && i + 2 != start)
            Ribbon(markings, frames, i, 3, -0.12f, 0.12f, 0.02f, [](std::size_t) { return PAINT; });
    // Two rows of squares just ahead of the car's start.
    const Frame& f = frames[(start + 2) % frames.size()];
    const float square = 1.0f;
    const vec3 up(0, TestTrackGenerator::ROAD_HEIGHT + 0.025f, 0);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < static_cast<int>(TestTrackGenerator::ROAD_WIDTH / square); ++col) {
            const vec4 colour = (row + col) % 2 ? vec4(0.1f, 0.1f, 0.1f, 1) : PAINT;
            const vec3 corner = f.point + f.side * (-HALF_ROAD + col * square) + f.forward * (row * square);
            const auto a = markings.AddVertex(corner + up, {0, 1, 0}, {0, 0}, colour);
            const auto b = markings.AddVertex(corner + f.side * square + up, {0, 1, 0}, {1, 0}, colour);
            const auto c = markings.AddVertex(corner + f.forward * square + up, {0, 1, 0}, {0, 1}, colour);
            const auto d =
                markings.AddVertex(corner + (f.side + f.forward) * square + up, {0, 1, 0}, {1, 1}, colour);
            const vec3 e1 = markings.positions[b] - markings.positions[a];
            const vec3 e2 = markings.positions[c] - markings.positions[a];
            if (glm::cross(e1, e2).y > 0) {
                markings.AddTriangle(a, b, c);
                markings.AddTriangle(b, d, c);
            } else {
                markings.AddTriangle(a, c, b);
                markings.AddTriangle(b, c, d);
            }
        }
}

// Red and white kerbs on both edges wherever the road bends.
void LayKerbs(const std::vector<Frame>& frames, MeshData& kerbs) {
    auto bend = [&](std::size_t i) { return std::abs(frames[i].turn) > 1 / TestTrackGenerator::KERB_RADIUS; };
    auto colour = [](std::size_t i) { return i % 2 ? KERB_RED : KERB_WHITE; };
    for (auto [from, count] : Runs(frames, bend)) {
        if (count < 2) continue;
        Ribbon(kerbs, frames, from, count, -HALF_ROAD - KERB_WIDTH, -HALF_ROAD + 0.2f, 0.03f, colour);
        Ribbon(kerbs, frames, from, count, HALF_ROAD - 0.2f, HALF_ROAD + KERB_WIDTH, 0.03f, colour);
    }
}

// Gravel on the outside of the tight bends, where a car that runs wide goes.
void LayRunOff(const std::vector<Frame>& frames, MeshData& runOff) {
    auto tight = [&](std::size_t i) {
        return std::abs(frames[i].turn) > 1 / TestTrackGenerator::RUN_OFF_RADIUS;
    };
    auto sand = [](std::size_t i) { return i % 3 ? GRAVEL : GRAVEL * vec4(0.95f, 0.95f, 0.95f, 1); };
    for (auto [from, count] : Runs(frames, tight)) {
        if (count < 2) continue;
        // Outside is away from the bend's centre: -side when the road turns toward +side.
        const std::size_t middle = (from + count / 2) % frames.size();
        const float sign = frames[middle].turn > 0 ? -1.0f : 1.0f;
        const float inner = HALF_ROAD + KERB_WIDTH, outer = HALF_ROAD + KERB_WIDTH + 9;
        Ribbon(runOff, frames, from, count, sign > 0 ? inner : -outer, sign > 0 ? outer : -inner, 0.005f,
               sand);
    }
}

// Mown grass inside the fence, in stripes, and the land beyond it out to the horizon. The grass lies
// just under the road; the land a little lower, so the two never fight where they overlap.
void LayField(const std::vector<vec2>& outline, MeshData& field, MeshData& land) {
    vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (vec2 p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float top = TestTrackGenerator::ROAD_HEIGHT - 0.01f;
    const int stripes = 24;
    for (int s = 0; s < stripes; ++s) {
        const float z0 = lo.y + (hi.y - lo.y) * s / stripes, z1 = lo.y + (hi.y - lo.y) * (s + 1) / stripes;
        const vec4 colour = s % 2 ? vec4(0.42f, 0.66f, 0.3f, 1) : vec4(0.39f, 0.62f, 0.28f, 1);
        const auto a = field.AddVertex({lo.x, top, z0}, {0, 1, 0}, {0, 0}, colour);
        const auto b = field.AddVertex({hi.x, top, z0}, {0, 1, 0}, {1, 0}, colour);
        const auto c = field.AddVertex({lo.x, top, z1}, {0, 1, 0}, {0, 1}, colour);
        const auto d = field.AddVertex({hi.x, top, z1}, {0, 1, 0}, {1, 1}, colour);
        field.AddTriangle(a, c, b);  // +z toward +x seen from above faces up
        field.AddTriangle(b, c, d);
    }
    // A ring of land round the field reaching past the camera's far plane, open where the field lies
    // so that no pixel of the field is shaded twice.
    const float far = TestTrackGenerator::VIEW_DISTANCE + 1000, y = top - 0.05f;
    const vec4 meadow{0.45f, 0.62f, 0.3f, 1};
    const vec2 outer[4] = {{-far, -far}, {far, -far}, {far, far}, {-far, far}};
    const vec2 inner[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    std::uint32_t o[4], i[4];
    for (int k = 0; k < 4; ++k) {
        o[k] = land.AddVertex({outer[k].x, y, outer[k].y}, {0, 1, 0}, {0, 0}, meadow);
        i[k] = land.AddVertex({inner[k].x, y, inner[k].y}, {0, 1, 0}, {0, 0}, meadow);
    }
    // Both loops run counter-clockwise seen from above (+x, then +z): each side's quad faces up.
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        land.AddTriangle(o[k], i[k], o[n]);
        land.AddTriangle(o[n], i[k], i[n]);
    }
}

// A level rotation turning +X toward the direction (dx, dz).
eng::mat4 Heading(vec2 d) {
    return glm::rotate(eng::mat4(1), std::atan2(-d.y, d.x), vec3(0, 1, 0));
}

// A wooden post-and-rail fence along every side of the field's outline: the posts among the scenery's
// pieces, the rails (three per side, few triangles) in `rails`.
void BuildFence(const std::vector<vec2>& outline, ScenePieces& pieces, MeshData& rails) {
    const float y = TestTrackGenerator::ROAD_HEIGHT;
    // Five-sided posts with a flat top and no bevel: there are some three hundred of them, so each
    // has 20 triangles.
    const float half = FENCE_HEIGHT / 2;
    MeshData post;
    post.Append(sh::Lathe({{-half, 0.11f}, {half, 0.11f}, {half, 0}}, WOOD * vec4(0.8f, 0.8f, 0.8f, 1), 5),
                glm::mat4_cast(glm::angleAxis(PI / 2, vec3(0, 0, 1))));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float length = glm::length(b - a);
        const int posts = std::max(1, static_cast<int>(length / 4));
        for (int k = 0; k < posts; ++k) {
            const vec2 p = a + (b - a) * (static_cast<float>(k) / posts);
            pieces.At(p).Append(post, vec3(p.x, y + FENCE_HEIGHT / 2, p.y));
        }
        const vec2 mid = (a + b) / 2.0f;
        for (float h : {0.35f, 0.75f, 1.15f}) {
            const MeshData rail = sh::RoundedBox({length, 0.16f, 0.06f}, 0.02f, h > 1 ? PAINT : WOOD, 1);
            rails.Append(rail, glm::translate(eng::mat4(1), vec3(mid.x, y + h, mid.y)) * Heading(b - a));
        }
    }
}

float DistanceToLine(vec2 p, const std::vector<vec3>& line) {
    float best = std::numeric_limits<float>::max();
    for (const vec3& q : line) best = std::min(best, glm::length(p - vec2(q.x, q.z)));
    return best;
}

bool InsideOutline(vec2 p, const std::vector<vec2>& outline) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const vec2 a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

MeshData TreeMesh(float scale, vec4 leaves) {
    MeshData t;
    const eng::mat4 upright = glm::mat4_cast(glm::angleAxis(PI / 2, vec3(0, 0, 1)));
    const eng::mat4 size = glm::scale(eng::mat4(1), vec3(scale));
    // The trunk's top is inside the crown and its foot on the grass: its side alone is seen.
    t.Append(sh::Lathe({{0, 0.35f}, {3.0f, 0.35f}}, vec4(0.45f, 0.3f, 0.18f, 1), 6), size * upright);
    t.Append(sh::Lathe({{0, 0}, {0, 2.2f}, {1.5f, 2.0f}, {3.5f, 0.8f}, {4.2f, 0}}, leaves, 10),
             size * glm::translate(eng::mat4(1), vec3(0, 2.6f, 0)) * upright);
    return t;
}

// Trees in a belt beyond the fence and in groves on the infield (clear of the road), cones marking the
// tight bends and the start, and low hills on the horizon. `trunks` gets the trees inside the fence,
// which the car can reach and so must not drive through.
void PlantScenery(const std::vector<Frame>& frames, const std::vector<vec3>& line,
                  const std::vector<vec2>& outline, std::size_t start, ScenePieces& pieces, MeshData& hills,
                  std::vector<vec3>& trunks) {
    const float y = TestTrackGenerator::ROAD_HEIGHT;
    const vec4 greens[3] = {{0.22f, 0.5f, 0.22f, 1}, {0.3f, 0.55f, 0.2f, 1}, {0.18f, 0.42f, 0.25f, 1}};
    // A fixed scatter (no engine randomness: the world is the same every drive).
    auto hash = [](int k) { return std::fmod(std::abs(std::sin(k * 12.9898f) * 43758.5453f), 1.0f); };
    vec2 centre(0);
    for (vec2 p : outline) centre += p / static_cast<float>(outline.size());
    for (int k = 0; k < 90; ++k) {
        const float a = 2 * PI * (k + hash(k) * 0.6f) / 90;
        const float r = 1.12f + 0.35f * hash(k + 300);
        vec2 p = centre + vec2(std::cos(a) * 135 * r, std::sin(a) * 165 * r);
        if (InsideOutline(p, outline)) p = centre + (p - centre) * 1.25f;
        pieces.At(p).Append(TreeMesh(0.9f + 0.6f * hash(k + 500), greens[k % 3]), vec3(p.x, y, p.y));
    }
    // Infield groves: candidates on a grid, kept where they are far enough from the road.
    int planted = 0;
    for (float x = -60; x <= 60; x += 17)
        for (float z = -110; z <= 125; z += 19) {
            const int k = static_cast<int>(x * 7 + z);
            const vec2 p{x + 6 * hash(k), z + 6 * hash(k + 1)};
            if (hash(k + 2) < 0.45f || DistanceToLine(p, line) < TREE_CLEARANCE) continue;
            pieces.At(p).Append(TreeMesh(0.8f + 0.5f * hash(k + 3), greens[planted % 3]), vec3(p.x, y, p.y));
            trunks.push_back({p.x, y, p.y});
            ++planted;
        }
    // Cones outside the gravel of the tight bends, and a pair at each side of the start line.
    MeshData cone =
        sh::Lathe({{0, 0}, {0, 0.35f}, {0.1f, 0.32f}, {0.75f, 0.06f}, {0.8f, 0}}, CONE_ORANGE, 12);
    cone.Append(sh::Lathe({{0.3f, 0}, {0.3f, 0.23f}, {0.42f, 0.17f}, {0.42f, 0}}, KERB_WHITE, 12));
    const eng::mat4 upright = glm::mat4_cast(glm::angleAxis(PI / 2, vec3(0, 0, 1)));
    auto placeCone = [&](vec3 at) {
        pieces.At({at.x, at.z}).Append(cone, glm::translate(eng::mat4(1), at) * upright);
    };
    for (std::size_t i = 0; i < frames.size(); i += 5) {
        const Frame& f = frames[i];
        if (std::abs(f.turn) <= 1 / TestTrackGenerator::RUN_OFF_RADIUS) continue;
        const float outside = f.turn > 0 ? -1.0f : 1.0f;
        placeCone(f.point + f.side * outside * (HALF_ROAD + KERB_WIDTH + 10.5f) + vec3(0, y, 0));
    }
    const Frame& s = frames[(start + 2) % frames.size()];
    for (float side : {-1.0f, 1.0f})
        for (float along : {0.0f, 2.0f})
            placeCone(s.point + s.side * side * (HALF_ROAD + 2) + s.forward * along + vec3(0, y, 0));
    // Hills far out, so the horizon is not a ruled line.
    for (int k = 0; k < 14; ++k) {
        const float a = 2 * PI * (k + hash(k + 900)) / 14;
        const float r = 700 + 400 * hash(k + 901);
        const float height = 40 + 60 * hash(k + 902), width = 180 + 160 * hash(k + 903);
        const eng::mat4 place = glm::translate(eng::mat4(1), vec3(std::cos(a) * r, y - 1, std::sin(a) * r)) *
                                glm::scale(eng::mat4(1), vec3(width, height, width * 0.8f)) * upright;
        const vec4 colour = k % 2 ? vec4(0.38f, 0.58f, 0.32f, 1) : vec4(0.34f, 0.52f, 0.36f, 1);
        hills.Append(sh::Lathe({{0, 0}, {0, 1}, {0.35f, 0.9f}, {0.7f, 0.45f}, {1, 0}}, colour, 16), place);
    }
}

// The fenced field: a rectangle round the road with FIELD_MARGIN to spare, its corners cut.
std::vector<vec2> Outline(const std::vector<vec3>& line) {
    vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const vec3& p : line) {
        lo = glm::min(lo, vec2(p.x, p.z));
        hi = glm::max(hi, vec2(p.x, p.z));
    }
    lo -= vec2(FIELD_MARGIN);
    hi += vec2(FIELD_MARGIN);
    const float cut = 30;
    return {{lo.x + cut, lo.y}, {hi.x - cut, lo.y}, {hi.x, lo.y + cut}, {hi.x, hi.y - cut},
            {hi.x - cut, hi.y}, {lo.x + cut, hi.y}, {lo.x, hi.y - cut}, {lo.x, lo.y + cut}};
}

using MeshList = std::vector<std::pair<std::string, std::shared_ptr<const MeshData>>>;

// The scene objects: one per mesh with the shared vertex-colour material, the colliders the car meets
// (the field it rolls on, the fence's sides, the infield trunks), the sun, the car's pivot and the
// road for the game.
eng::GameObject* Assemble(const MeshList& meshes, const std::vector<std::shared_ptr<const MeshData>>& pieces,
                          const std::vector<vec3>& line, std::size_t start, const std::vector<vec2>& outline,
                          const std::vector<vec3>& trunks) {
    auto* root = eng::GameObject::Create("TestWorld");
    auto material = eng::Material::Create("_X/Vertex Color", "TrackVertexColor");
    material->SetColor(vec4(1));
    for (auto& [name, mesh] : meshes) MakeMeshObject(name, mesh, material, root->transform());
    auto* scenery = eng::GameObject::Create("Scenery", root->transform());
    for (const auto& piece : pieces) MakeMeshObject("SceneryPiece", piece, material, scenery->transform());
    eng::Transform* field = root->transform()->Find("Field");
    vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (vec2 p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The wheels roll on the road's height all over the field: the road lies flat on it.
    auto* ground = field->gameObject()->AddComponent<eng::BoxCollider>();
    ground->SetSize({hi.x - lo.x + 20, 1, hi.y - lo.y + 20});
    ground->SetCenter({(lo.x + hi.x) / 2, TestTrackGenerator::ROAD_HEIGHT - 0.5f, (lo.y + hi.y) / 2});
    // The fence's and the trunks' boxes stop a little above the field: static boxes that touch each
    // other are still tested against each other at every physics step. A car's body sits higher.
    const float lift = 0.15f;
    eng::Transform* fence = root->transform()->Find("Fence");
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        auto* side = eng::GameObject::Create("FenceSide", fence);
        const vec2 mid = (a + b) / 2.0f;
        side->transform()->SetLocalPosition(
            {mid.x, TestTrackGenerator::ROAD_HEIGHT + FENCE_HEIGHT / 2, mid.y});
        side->transform()->SetLocalRotation(eng::LookRotation(glm::normalize(vec3(b.x - a.x, 0, b.y - a.y))));
        side->AddComponent<eng::BoxCollider>()->SetSize(
            {0.3f, FENCE_HEIGHT - lift, glm::length(b - a) + 0.3f});
    }
    for (const vec3& at : trunks) {
        auto* trunk = eng::GameObject::Create("Trunk", scenery->transform());
        trunk->transform()->SetLocalPosition(at + vec3(0, lift + (3 - lift) / 2, 0));
        trunk->AddComponent<eng::BoxCollider>()->SetSize({0.7f, 3 - lift, 0.7f});
    }
    auto* pivot = eng::GameObject::Create("CarPivot", root->transform());
    const vec3 ahead = line[(start + 1) % line.size()] - line[start];
    pivot->transform()->SetLocalPosition(line[start] + vec3(0, TestTrackGenerator::ROAD_HEIGHT + 0.01f, 0));
    pivot->transform()->SetLocalRotation(eng::LookRotation(glm::normalize(ahead)));
    auto* sun = eng::GameObject::Create("Sun", root->transform());
    sun->transform()->SetRotation(eng::Euler(55, -30, 0));
    sun->AddComponent<eng::Light>();
    auto* config = root->AddComponent<Gameplay::TestWorldConfig>();
    config->carPivot = pivot;
    std::vector<vec3> road = line;
    for (vec3& p : road) p.y = TestTrackGenerator::ROAD_HEIGHT;
    config->road = Gameplay::RoadLine(std::move(road));
    return root;
}
}  // namespace

std::vector<vec3> TestTrackGenerator::CentreLine() {
    // Sample the spline finely, then walk it in equal steps.
    std::vector<vec2> fine;
    const std::size_t n = std::size(CONTROL);
    const int samples = 80;
    for (std::size_t i = 0; i < n; ++i) {
        const vec2 p0 = CONTROL[(i + n - 1) % n], p1 = CONTROL[i], p2 = CONTROL[(i + 1) % n],
                   p3 = CONTROL[(i + 2) % n];
        for (int k = 0; k < samples; ++k) {
            const float t = static_cast<float>(k) / samples;
            const float b0 = (1 - t) * (1 - t) * (1 - t) / 6, b1 = (3 * t * t * t - 6 * t * t + 4) / 6,
                        b2 = (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, b3 = t * t * t / 6;
            fine.push_back(p0 * b0 + p1 * b1 + p2 * b2 + p3 * b3);
        }
    }
    float total = 0;
    for (std::size_t i = 0; i < fine.size(); ++i) total += glm::length(fine[(i + 1) % fine.size()] - fine[i]);
    const auto count = static_cast<std::size_t>(std::round(total / STEP));
    const float step = total / static_cast<float>(count);
    std::vector<vec3> line;
    float walked = 0, next = 0;
    for (std::size_t i = 0; i < fine.size() && line.size() < count; ++i) {
        const vec2 a = fine[i], b = fine[(i + 1) % fine.size()];
        const float length = glm::length(b - a);
        while (next <= walked + length && line.size() < count) {
            const vec2 p = a + (b - a) * ((next - walked) / length);
            line.push_back({p.x, 0, p.y});
            next += step;
        }
        walked += length;
    }
    return line;
}

float TestTrackGenerator::LoopLength() {
    return Gameplay::RoadLine(CentreLine()).Length();
}

float TestTrackGenerator::TightestBend() {
    float most = 0;
    for (const Frame& f : TrackFrames(CentreLine())) most = std::max(most, std::abs(f.turn));
    return 1 / most;
}

std::size_t TestTrackGenerator::StartIndex() {
    // On the long straight on the left, with about 130 units of it ahead.
    return Gameplay::RoadLine(CentreLine()).Nearest({-81, 0, 70}).segment;
}

std::vector<vec2> TestTrackGenerator::FieldOutline() {
    return Outline(CentreLine());
}

eng::TemplatePtr TestTrackGenerator::MakeTemplate() {
    auto line = std::make_shared<const std::vector<vec3>>(CentreLine());
    const std::vector<Frame> frames = TrackFrames(*line);
    const std::size_t start = StartIndex();
    auto outline = std::make_shared<const std::vector<vec2>>(Outline(*line));
    MeshData field, land, road, markings, kerbs, runOff, rails, hills;
    ScenePieces scenery;
    auto trunks = std::make_shared<std::vector<vec3>>();
    LayField(*outline, field, land);
    LayRoad(frames, start, road, markings);
    LayKerbs(frames, kerbs);
    LayRunOff(frames, runOff);
    BuildFence(*outline, scenery, rails);
    PlantScenery(frames, *line, *outline, start, scenery, hills, *trunks);
    auto meshes = std::make_shared<MeshList>();
    meshes->push_back({"Land", Keep(std::move(land))});
    meshes->push_back({"Field", Keep(std::move(field))});
    meshes->push_back({"RunOff", Keep(std::move(runOff))});
    meshes->push_back({"Road", Keep(std::move(road))});
    meshes->push_back({"Markings", Keep(std::move(markings))});
    meshes->push_back({"Kerbs", Keep(std::move(kerbs))});
    meshes->push_back({"Fence", Keep(std::move(rails))});
    meshes->push_back({"Hills", Keep(std::move(hills))});
    auto pieces = std::make_shared<std::vector<std::shared_ptr<const MeshData>>>();
    for (MeshData& piece : scenery.Take()) pieces->push_back(Keep(std::move(piece)));
    return std::make_shared<const eng::Template>("TestWorld", [line, start, outline, trunks, meshes, pieces] {
        return Assemble(*meshes, *pieces, *line, start, *outline, *trunks);
    });
}

}  // namespace content
