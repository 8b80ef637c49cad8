/*
 * Builds a garage scene out of generated boxes, cylinders and tubes, and paints a flat picture of
 * a garage for lists. Build fills a Room with the root, config, material, size and colours, then
 * passes it to one step per group of furnishings. The room is centred on the origin with the
 * floor's top at height 0, and the steps count their positions from there. The lift and tool board
 * steps also fill the GarageConfig, so it must exist before they run. Picture shares no geometry
 * with the scene, only the garage's size and colours.
 */
#include "content/garages/GarageGenerator.h"

#include <algorithm>
#include <cmath>

#include "content/geometry/EngineMesh.h"
#include "content/geometry/Shapes.h"
#include "content/pictures/Canvas2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/economy/GarageConfig.h"

namespace content {

using eng::vec2;
using eng::vec3;
using eng::vec4;
namespace sh = shapes;

namespace {
std::shared_ptr<const MeshData> Keep(MeshData m) {
    return std::make_shared<const MeshData>(std::move(m));
}

// The colours are given to the shapes themselves, so one material can serve all pieces of a
// garage.
std::shared_ptr<eng::Material> Lit() {
    auto m = eng::Material::Create("_X/Vertex Color", "GarageVertexColor");
    m->SetColor(vec4(1));
    return m;
}

// Takes the mesh over, so all its shapes must be appended before the call. The position is
// relative to `parent`.
eng::GameObject* Piece(const char* name, MeshData mesh, const std::shared_ptr<eng::Material>& material,
                       eng::Transform* parent, vec3 position = vec3(0)) {
    auto* go = MakeMeshObject(name, Keep(std::move(mesh)), material, parent);
    go->transform()->SetLocalPosition(position);
    return go;
}

}  // namespace

MeshData GarageGenerator::ToolProp(int index, vec4 accent) {
    MeshData m;
    vec4 metal(0.7f, 0.72f, 0.75f, 1), dark(0.18f, 0.18f, 0.2f, 1), red(0.8f, 0.15f, 0.1f, 1);
    // The remainder picks the prop, so tool 5 shows the same socket set as tool 1. The accent
    // colour is used by the spring compressor's coil alone.
    switch (index % 4) {
        case 0:  // a case of brake tools and two wrenches
            m.Append(sh::RoundedBox({0.55f, 0.32f, 0.12f}, 0.03f, red, 2));
            for (int k = 0; k < 2; ++k)
                m.Append(sh::RoundedBox({0.05f, 0.4f, 0.02f}, 0.015f, metal, 1),
                         vec3(-0.12f + k * 0.24f, 0.42f, 0.02f));
            break;
        case 1:  // a socket set on a rail
            m.Append(sh::RoundedBox({0.7f, 0.06f, 0.06f}, 0.02f, dark, 1));
            // Seven sockets, their radius growing from 0.025 to 0.049, centred from -0.3 to 0.3 on
            // a rail that reaches 0.35 to either side.
            for (int k = 0; k < 7; ++k)
                m.Append(sh::Cylinder(0.025f + k * 0.004f, 0.08f, metal, 12),
                         glm::translate(eng::mat4(1), vec3(-0.3f + k * 0.1f, 0.07f, 0.03f)) *
                             glm::mat4_cast(glm::angleAxis(1.5708f, vec3(0, 0, 1))));
            break;
        case 2: {  // a spring compressor: two hooks on a threaded rod with a coil
            m.Append(sh::Cylinder(0.02f, 0.6f, metal, 10),
                     glm::mat4_cast(glm::angleAxis(1.5708f, vec3(0, 0, 1))));
            std::vector<vec3> coil;
            // Steps of 0.6 rad over 64 segments make 38.4 rad, about six turns, while the height
            // climbs from -0.22 to 0.22. The bound is inclusive because 64 segments need 65
            // points.
            for (int k = 0; k <= 64; ++k) {
                float a = k * 0.6f;
                coil.push_back({0.09f * std::cos(a), -0.22f + 0.44f * k / 64.0f, 0.09f * std::sin(a)});
            }
            m.Append(sh::Tube(coil, 0.015f, accent, 6));
            break;
        }
        default:  // a trolley jack
            m.Append(sh::RoundedBox({0.25f, 0.12f, 0.6f}, 0.03f, red, 2));
            m.Append(sh::Cylinder(0.1f, 0.08f, dark, 16), vec3(0, 0.1f, 0.2f));
            m.Append(sh::Tube({{0, 0.06f, -0.3f}, {0, 0.5f, -0.65f}}, 0.02f, metal, 8));
    }
    return m;
}

namespace {
// The garage being built: its root with the config, the material of its pieces, its size and colours.
struct Room {
    // The root holds the config component and, directly or further down, every piece, so
    // destroying it takes the whole garage away.
    eng::GameObject* root = nullptr;
    Gameplay::GarageConfig* config = nullptr;
    std::shared_ptr<eng::Material> material;
    // Full width, height and depth, so the walls stand at half of x and half of z from the centre.
    vec3 size;
    vec4 floor, wall, accent;
};

void AddFloor(const Room& room) {
    const vec3 size = room.size;
    // Floor with a lane of yellow markings around the lift bay.
    MeshData floorMesh = sh::RoundedBox({size.x, 0.1f, size.z}, 0.02f, room.floor, 1);
    vec4 yellow(0.95f, 0.8f, 0.2f, 1);
    // One sign serves both pairs of lines: the long ones lie at x = ±2.2, the short ones at z =
    // ±3.1, and they meet at the corners. Their size is fixed and doesn't follow the room's.
    // Centred on the floor's top face, the lines are half sunk and show 0.01 above it.
    for (float sx : {-1.0f, 1.0f}) {
        floorMesh.Append(sh::RoundedBox({0.12f, 0.02f, 6.2f}, 0.01f, yellow, 1), vec3(sx * 2.2f, 0.05f, 0));
        floorMesh.Append(sh::RoundedBox({4.5f, 0.02f, 0.12f}, 0.01f, yellow, 1), vec3(0, 0.05f, sx * 3.1f));
    }
    // Lowered by half its thickness, so that the top face lies at height 0, from which the walls
    // and the lift are measured.
    Piece("Floor", std::move(floorMesh), room.material, room.root->transform(), {0, -0.05f, 0});
}

void AddWalls(const Room& room) {
    const vec3 size = room.size;
    MeshData walls;
    walls.Append(sh::RoundedBox({size.x, size.y, 0.2f}, 0.02f, room.wall, 1),
                 vec3(0, size.y / 2, -size.z / 2));
    // The side walls are a little darker than the back one. The last factor is 1, so that alpha
    // stays as it was.
    walls.Append(sh::RoundedBox({0.2f, size.y, size.z}, 0.02f, room.wall * vec4(0.92f, 0.92f, 0.92f, 1), 1),
                 vec3(-size.x / 2, size.y / 2, 0));
    walls.Append(sh::RoundedBox({0.2f, size.y, size.z}, 0.02f, room.wall * vec4(0.92f, 0.92f, 0.92f, 1), 1),
                 vec3(size.x / 2, size.y / 2, 0));
    // The stripe stands 0.03 out from the wall's inner face; flush with it, the two surfaces would
    // flicker against each other.
    walls.Append(sh::RoundedBox({size.x, 0.5f, 0.22f}, 0.02f, room.accent, 1),
                 vec3(0, 1.0f, -size.z / 2 + 0.02f));  // a stripe
    // The front wall with a roller door, so that the orbiting camera never looks out into nothing.
    const float door = std::min(size.x - 2.0f, 6.0f), doorHeight = std::min(size.y - 0.8f, 3.6f);
    const float pier = (size.x - door) / 2;
    // The pier's centre is half a door plus half a pier from the middle: with 6 and 2 that is 4,
    // so it spans 3 to 5 and closes the gap up to the side wall.
    for (float sx : {-1.0f, 1.0f})
        walls.Append(sh::RoundedBox({pier, size.y, 0.2f}, 0.02f, room.wall, 1),
                     vec3(sx * (door + pier) / 2, size.y / 2, size.z / 2));
    walls.Append(sh::RoundedBox({door, size.y - doorHeight, 0.2f}, 0.02f, room.wall, 1),
                 vec3(0, doorHeight + (size.y - doorHeight) / 2, size.z / 2));
    const vec4 shutter(0.62f, 0.64f, 0.66f, 1);
    // Slats of 0.27 at every 0.3 leave a narrow groove between them. The last may reach past the
    // opening: with a door 3.4 high the twelfth ends at 3.585, and its upper part is hidden inside
    // the lintel, which is thicker than the slats.
    for (int slat = 0; slat * 0.3f < doorHeight; ++slat)
        walls.Append(sh::RoundedBox({door, 0.27f, 0.08f}, 0.03f,
                                    slat % 2 ? shutter : vec4(vec3(shutter) * 0.93f, 1), 1),
                     vec3(0, 0.15f + slat * 0.3f, size.z / 2 - 0.04f));
    walls.Append(sh::RoundedBox({door + 0.3f, 0.25f, 0.24f}, 0.02f, room.accent, 1),
                 vec3(0, doorHeight + 0.12f, size.z / 2 - 0.02f));
    Piece("Walls", std::move(walls), room.material, room.root->transform());
}

// The car pivot on the platform and the camera pivot above it go into the garage's config.
void AddLift(const Room& room, const Gameplay::GarageCameraConfig& camera) {
    // The two-post lift: posts, arms and the platform the car stands on.
    auto* lift = eng::GameObject::Create("CarLift", room.root->transform());
    // Each post and the beam a piece of its own: the workshop fades whichever stands in front of the car.
    vec4 liftColor = room.accent * vec4(0.8f, 0.8f, 0.8f, 1);
    for (float sx : {-1.0f, 1.0f}) {
        MeshData post = sh::RoundedBox({0.3f, 3.2f, 0.3f}, 0.04f, liftColor, 2);
        // The foot plate is placed from the post's centre: 1.6 - 1.57 puts its middle at 0.03, so
        // its 0.06 of thickness rests on the floor.
        post.Append(sh::RoundedBox({0.5f, 0.06f, 0.5f}, 0.02f, vec4(0.3f, 0.3f, 0.32f, 1), 1),
                    vec3(0, -1.57f, 0));
        Piece(sx < 0 ? "PostLeft" : "PostRight", std::move(post), room.material, lift->transform(),
              {sx * 1.6f, 1.6f, 0});
    }
    // Centred at 3.3, the beam lies on top of the posts, which end at 3.2. Its length of 3.5
    // reaches their outer faces, at 1.6 + 0.15 on either side.
    Piece("Beam", sh::RoundedBox({3.5f, 0.2f, 0.25f}, 0.04f, liftColor, 2), room.material, lift->transform(),
          {0, 3.3f, 0});
    MeshData platform = sh::RoundedBox({2.0f, 0.1f, 4.6f}, 0.03f, vec4(0.35f, 0.36f, 0.38f, 1), 1);
    for (float sx : {-1.0f, 1.0f})
        platform.Append(sh::RoundedBox({0.5f, 0.04f, 4.4f}, 0.01f, vec4(0.25f, 0.25f, 0.27f, 1), 1),
                        vec3(sx * 0.65f, 0.06f, 0));
    auto* platformObject =
        Piece("Platform", std::move(platform), room.material, lift->transform(), {0, 0.25f, 0});
    // The car's physics wheels stand on it.
    platformObject->AddComponent<eng::BoxCollider>()->SetSize({2.0f, 0.1f, 4.6f});
    // A child of the platform, so the car follows when the platform moves. The camera pivot below
    // hangs on the root and stays in place.
    auto* carPivot = eng::GameObject::Create("CarPivot", platformObject->transform());
    // Half the platform's thickness, which puts the pivot on its top face, 0.3 above the floor. A
    // thicker platform needs this offset and the collider's size changed with it.
    carPivot->transform()->SetLocalPosition({0, 0.05f, 0});
    room.config->carPivot = carPivot->transform();
    auto* cameraPivot = eng::GameObject::Create("CameraPivot", room.root->transform());
    cameraPivot->transform()->SetLocalPosition({0, 1.0f, 0});
    room.config->cameraPivot = cameraPivot->transform();
    room.config->cameraConfig = camera;
}

void AddShelves(const Room& room, int index) {
    const vec3 size = room.size;
    // Shelves along the left wall with boxes; bigger garages get more.
    int shelves = 1 + index;
    // The shelves run from the back wall forward, 2.2 apart. In a room 8 deep they stand at z =
    // -2.4, -0.2 and 2.0. The room's depth has to suit the index: three shelves take up about 6.9
    // of it.
    for (int s = 0; s < shelves; ++s) {
        MeshData shelf;
        vec4 wood(0.55f, 0.4f, 0.25f, 1);
        for (int level = 0; level < 3; ++level) {
            shelf.Append(sh::RoundedBox({0.5f, 0.05f, 1.8f}, 0.01f, wood, 1),
                         vec3(0, 0.4f + level * 0.7f, 0));
            // Each box's centre is 0.18 above the middle of its board, which is half of both
            // heights, so it stands on the board. The middle one of the three has the accent
            // colour.
            for (int b = 0; b < 3; ++b)
                shelf.Append(sh::RoundedBox({0.35f, 0.3f, 0.4f}, 0.03f,
                                            b % 2 ? room.accent : vec4(0.8f, 0.75f, 0.65f, 1), 1),
                             vec3(0, 0.58f + level * 0.7f, -0.55f + b * 0.55f));
        }
        for (float z : {-0.88f, 0.88f})
            shelf.Append(sh::RoundedBox({0.5f, 2.2f, 0.05f}, 0.01f, wood, 1), vec3(0, 1.1f, z));
        Piece("Shelf", std::move(shelf), room.material, room.root->transform(),
              {-size.x / 2 + 0.45f, 0, -size.z / 2 + 1.6f + s * 2.2f});
    }
}

void AddToolBoards(const Room& room, int toolCount) {
    const vec3 size = room.size;
    // Tool boards on the back wall: the board is always there, each tool's prop only once owned.
    auto* boards = eng::GameObject::Create("ToolBoards", room.root->transform());
    // Boards of 1.3 at every 1.5 from the left wall: in a room 10 wide the first is at x = -2.8
    // and the fifth at 3.2. More tools need a wider room.
    for (int t = 0; t < toolCount; ++t) {
        float x = -size.x / 2 + 2.2f + t * 1.5f;
        Piece("Board", sh::RoundedBox({1.3f, 1.0f, 0.05f}, 0.02f, vec4(0.75f, 0.62f, 0.45f, 1), 1),
              room.material, boards->transform(), {x, 2.0f, -size.z / 2 + 0.14f});
        auto* prop = Piece("ToolProp", GarageGenerator::ToolProp(t, room.accent), room.material,
                           boards->transform(), {x, 1.9f, -size.z / 2 + 0.28f});
        // Added in tool order, so entry t is the prop of tool t. Whoever shows or hides the props
        // relies on that index.
        room.config->upgradesObjects.emplace_back(prop);
    }
}

void AddWorkbenchAndLight(const Room& room) {
    const vec3 size = room.size;
    // A workbench on the right.
    MeshData bench = sh::RoundedBox({0.8f, 0.08f, 2.4f}, 0.02f, vec4(0.5f, 0.38f, 0.25f, 1), 1);
    bench.Append(sh::RoundedBox({0.7f, 0.8f, 2.3f}, 0.03f, vec4(0.35f, 0.36f, 0.4f, 1), 1),
                 vec3(0, -0.45f, 0));
    Piece("Workbench", std::move(bench), room.material, room.root->transform(),
          {size.x / 2 - 0.6f, 0.9f, -size.z / 4});

    // Under the root like everything else, so the light goes away together with the garage.
    auto* sun = eng::GameObject::Create("Light", room.root->transform());
    sun->transform()->SetRotation(eng::Euler(50, 30, 0));
    sun->AddComponent<eng::Light>()->color = vec4(1, 0.95f, 0.85f, 1);
}
}  // namespace

// `index` decides only how many shelves there are, and `toolCount` how many boards and props. The
// Room is gone after the return, but the pieces share its material and keep it alive.
eng::GameObject* GarageGenerator::Build(const GarageData& g, int index, int toolCount) {
    Room room;
    room.root = eng::GameObject::Create(g.scene);
    room.config = room.root->AddComponent<Gameplay::GarageConfig>();
    room.material = Lit();
    room.size = g.size;
    room.floor = vec4(g.floor, 1);
    room.wall = vec4(g.wall, 1);
    room.accent = vec4(g.accent, 1);
    AddFloor(room);
    AddWalls(room);
    AddLift(room, g.camera);
    AddShelves(room, index);
    AddToolBoards(room, toolCount);
    AddWorkbenchAndLight(room);
    return room.root;
}

// The canvas's y grows upwards: the floor fills 0 to 40 and the car stands above it. Later shapes
// cover earlier ones, so the order runs from the wall at the back to the car.
std::shared_ptr<eng::Sprite> GarageGenerator::Picture(const GarageData& g) {
    Canvas2D c(192, 128);
    vec4 wall(g.wall, 1), floor(g.floor, 1), accent(g.accent, 1);
    c.Gradient(wall * vec4(0.85f, 0.85f, 0.85f, 1), wall);
    c.Polygon({{0, 0}, {192, 0}, {192, 40}, {0, 40}}, floor);
    c.RoundedRect({0, 48}, {192, 58}, 0, accent);
    // A width of 20 or more gives 1 and a width of 10 or less gives 0.5. Dividing by it moves the
    // lift's posts outwards and thickens them: the left one spans x 58.8 to 63.6 in a wide garage
    // and 21.6 to 31.2 in a small one.
    float scale = std::clamp(g.size.x / 20.0f, 0.5f, 1.0f);  // a small garage looks fuller
    vec4 lift = accent * vec4(0.8f, 0.8f, 0.8f, 1);
    c.RoundedRect({96 - 62 / scale * 0.6f, 20}, {96 - 54 / scale * 0.6f, 110}, 2, lift);
    c.RoundedRect({96 + 54 / scale * 0.6f, 20}, {96 + 62 / scale * 0.6f, 110}, 2, lift);
    c.RoundedRect({40, 40}, {152, 46}, 2, vec4(0.35f, 0.36f, 0.38f, 1));
    vec4 car(0.86f, 0.22f, 0.18f, 1);
    c.RoundedRect({48, 50}, {144, 70}, 8, car);
    c.Polygon({{66, 68}, {124, 68}, {114, 88}, {76, 88}}, car);
    c.Polygon({{72, 70}, {119, 70}, {111, 84}, {79, 84}}, vec4(0.2f, 0.26f, 0.34f, 1));
    for (float x : {68.0f, 124.0f}) c.Circle({x, 50}, 10, vec4(0.12f, 0.12f, 0.13f, 1));
    // Three shelf boards at the left edge, each 16 higher than the last and starting 2 further in,
    // while their right ends stay in line at 34.
    for (int s = 0; s < 3; ++s)
        c.RoundedRect({8.0f + s * 2, 60.0f + s * 16}, {34.0f, 63.0f + s * 16}, 1,
                      vec4(0.55f, 0.4f, 0.25f, 1));
    return eng::Sprite::Create(c.ToTexture());
}

}  // namespace content
