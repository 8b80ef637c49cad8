/*
 * Turns a car shape's name into a set of dimensions, and those into meshes: a fixed shell plus
 * detachable parts, stored by slot name with one model per variant. The dimensions feed a few
 * curves along the car's length, and both the shell and the panels that lie on it sample those
 * same curves, which is why doors and lids follow the body. Z runs along the car with the nose at
 * +Z, Y is up, and negative X is the side coded L. Axle positions come from the body and must be
 * stored as wheel centres before the corner parts are built. Parts are modelled around their own
 * mounting point or hinge and carry that point as their position.
 */
#include "content/cars/CarGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/geometry/Shapes.h"

namespace content {

using eng::vec2;
using eng::vec3;
using eng::vec4;
namespace sh = shapes;

namespace {
constexpr float PI = 3.14159265f;
// Body::Mesh draws its sections with this exponent, and SideAt and TopAt solve the same curve for
// one coordinate, so a different value in one place would make panels float or sink. Halfway from
// centre to edge the section still has 0.5 to the fifth taken from 1, then the fifth root: about
// 0.994 of its full extent.
constexpr float EXPONENT = 5.0f;  // cross-section squareness of the body
const vec4 WHITE{1, 1, 1, 1};
const vec4 GLASS{0.16f, 0.2f, 0.26f, 1};
const vec4 TRIM{0.16f, 0.16f, 0.17f, 1};
const vec4 RUBBER{0.1f, 0.1f, 0.11f, 1};
const vec4 STEEL{0.62f, 0.63f, 0.65f, 1};
const vec4 DARK_METAL{0.32f, 0.33f, 0.35f, 1};
const vec4 CHROME{0.85f, 0.86f, 0.88f, 1};
const vec4 LAMP{0.98f, 0.96f, 0.82f, 1};
const vec4 RED{0.78f, 0.14f, 0.1f, 1};

// Eases from 0 to 1 with no slope at either end, so joined pieces meet without a crease. For
// example 0.25 gives 0.0625 * 2.5 = 0.156. The clamp lets callers pass distances outside the blend
// zone.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Piecewise curve through (z, value) keys, eased between them.
float Curve(const std::vector<vec2>& keys, float z) {
    // Keys must be non-empty and ascend in z. Positions before the first key or after the last
    // hold the end value instead of extrapolating.
    if (z <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (z <= keys[i].x) {
            // The small floor on the divisor keeps two keys at the same z from dividing by zero.
            float t = (z - keys[i - 1].x) / std::max(1e-4f, keys[i].x - keys[i - 1].x);
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * Smooth(t);
        }
    return keys.back().y;
}

// Takes the mesh over and makes it immutable, so whoever holds the result can share one copy of
// the vertex data.
ShapedMesh Share(MeshData mesh, const char* material) {
    return {std::make_shared<const MeshData>(std::move(mesh)), material};
}

// Rotates about the mesh's own origin first and shifts afterwards, so the offset is given in the
// unrotated axes. The default rotation is the identity, with w first.
MeshData Moved(const MeshData& mesh, const vec3& offset, const eng::quat& rotation = {1, 0, 0, 0}) {
    MeshData out;
    out.Append(mesh, glm::translate(eng::mat4(1), offset) * glm::mat4_cast(rotation));
    return out;
}

// The lower body: rounded sections through the profile, with wheel arches cut from below.
class Body {
public:
    // The overhang shift moves both axles by the same amount, which leaves the wheelbase
    // unchanged.
    explicit Body(const CarDimensions& d) : dims(d) {
        float hl = d.length / 2;
        zFront = d.wheelBase / 2 + d.frontOverhangShift;
        zRear = -d.wheelBase / 2 + d.frontOverhangShift;
        // The arch is 0.07 larger than the tyre all round: 0.40 for the sedan's 0.33 wheel.
        archRadius = d.wheelRadius + 0.07f;
        // Height keys of the upper outline from tail to nose: boot edge, deck, up to the belt line
        // through the cabin, down to the bonnet, then the nose. Curve needs them ascending in z,
        // so a change to the cabin ends or the length must not let neighbours cross. The hatch is
        // tightest at the rear, with -1.77 followed by -1.70.
        top = {{-hl, d.deck - 0.16f},         {-hl + 0.18f, d.deck - 0.02f}, {d.cabinRear, d.deck},
               {d.cabinRear + 0.25f, d.belt}, {d.cabinFront - 0.1f, d.belt}, {d.cabinFront + 0.05f, d.bonnet},
               {hl - 0.3f, d.bonnet - 0.06f}, {hl, d.bonnet - 0.24f}};
    }
    float Top(float z) const { return Curve(top, z); }
    // Starts from the sill, lifts it by up to 0.12 over the last 0.35 at each end, then raises it
    // further inside a wheel arch.
    float Bottom(float z) const {
        float hl = dims.length / 2;
        float b = dims.sill + 0.12f * Smooth((std::abs(z) - (hl - 0.35f)) / 0.35f);
        // Within an arch the bottom follows a slightly flattened half circle above axle height.
        // Right over the sedan's axle it is 0.33 + 0.40 * 0.92 = 0.698, against a sill of 0.3.
        for (float zw : {zFront, zRear}) {
            float dz = z - zw;
            if (std::abs(dz) < archRadius)
                b = std::max(b, dims.wheelRadius + std::sqrt(archRadius * archRadius - dz * dz) * 0.92f);
        }
        // Keeps the section at least 0.12 tall even where an arch meets a low bonnet. SideAt and
        // TopAt divide by or scale with half that height, so it must not reach zero.
        return std::min(b, Top(z) - 0.12f);
    }
    // Narrows the plan view over the last 0.6 at each end, down to 90 percent at the very tip: the
    // sedan goes from 0.9 to 0.81. Squaring the eased value makes the narrowing start later.
    float HalfWidth(float z) const {
        float hl = dims.length / 2;
        float s = Smooth((std::abs(z) - (hl - 0.6f)) / 0.6f);
        return dims.width / 2 * (1 - 0.1f * s * s);
    }
    // The body's side at height y, as a half-width.
    float SideAt(float z, float y) const {
        // Solves the section's superellipse for x, using its middle height and half height.
        // Heights above the top or below the bottom are clamped and give a width of 0.
        float c = (Top(z) + Bottom(z)) / 2, h = (Top(z) - Bottom(z)) / 2;
        float t = std::clamp(std::abs(y - c) / h, 0.0f, 1.0f);
        return HalfWidth(z) * std::pow(1 - std::pow(t, EXPONENT), 1 / EXPONENT);
    }
    // The body's top at x.
    float TopAt(float z, float x) const {
        // The same equation solved for y. An x beyond the side is clamped and returns the
        // section's middle height, so panels should stay well inside the half-width.
        float c = (Top(z) + Bottom(z)) / 2, h = (Top(z) - Bottom(z)) / 2;
        float t = std::clamp(std::abs(x) / HalfWidth(z), 0.0f, 1.0f);
        return c + h * std::pow(1 - std::pow(t, EXPONENT), 1 / EXPONENT);
    }
    // Lofts 73 sections from tail to nose, about 0.063 apart on the sedan. The wheel arches are no
    // holes in the mesh; they appear because Bottom rises there, so too few stations would make
    // them jagged.
    MeshData Mesh() const {
        std::vector<std::vector<vec3>> rings;
        float hl = dims.length / 2;
        const int stations = 72;
        for (int i = 0; i <= stations; ++i) {
            float z = -hl + dims.length * static_cast<float>(i) / stations;
            float t = Top(z), b = Bottom(z);
            std::vector<vec3> ring;
            // The superellipse is centred on the origin, so each point is lifted to the middle
            // between this station's bottom and top.
            for (auto& p : sh::Superellipse(HalfWidth(z), (t - b) / 2, EXPONENT, 32))
                ring.push_back({p.x, p.y + (t + b) / 2, z});
            rings.push_back(std::move(ring));
        }
        return sh::Loft(rings, WHITE);
    }

    // A copy, so the curves do not depend on the caller's dimensions staying alive.
    CarDimensions dims;
    // Axle positions along Z. Make uses them for the wheel centres, so wheels and arches line up
    // by construction.
    float zFront, zRear, archRadius;
    std::vector<vec2> top;
};

// A thin panel that lies on a surface: `surface(u, v)` gives the point, `normal(u, v)` the outward
// direction; the panel stands `gap` proud of it and is `thickness` thick.
MeshData Panel(const std::function<vec3(float, float)>& surface,
               const std::function<vec3(float, float)>& normal, int nu, int nv, float gap, float thickness,
               const vec4& color) {
    // Each ring is a closed slice at one u: the outer row with v rising, then the inner row with v
    // falling back. The reversed second pass keeps the outline from crossing itself.
    std::vector<std::vector<vec3>> rings;
    for (int i = 0; i <= nu; ++i) {
        float u = static_cast<float>(i) / nu;
        std::vector<vec3> ring;
        for (int j = 0; j <= nv; ++j) {
            float v = static_cast<float>(j) / nv;
            ring.push_back(surface(u, v) + normal(u, v) * gap);
        }
        for (int j = nv; j >= 0; --j) {
            float v = static_cast<float>(j) / nv;
            // The inner face lies at gap minus thickness, which is negative for the panels built
            // here. A door with 0.012 and 0.03 ends 0.018 below the body surface, so its edge
            // shows no gap underneath.
            ring.push_back(surface(u, v) + normal(u, v) * (gap - thickness));
        }
        rings.push_back(std::move(ring));
    }
    MeshData m = sh::Loft(rings, color);
    // The loft's faces follow the order the rings run in; a panel whose (u, v) runs the other way
    // would face into the car and be lit from inside. Its outer face must look along `normal`.
    float facing = 0;
    for (int i = 0; i <= nu; ++i)
        for (int j = 0; j <= nv; ++j) {
            // Indexes the outer row only, assuming the loft stores its vertices ring by ring with
            // one extra vertex to close each ring. With nv = 8 a ring has 18 points and the stride
            // is 19. If Loft's vertex layout changes, this sum reads the wrong normals.
            std::size_t k = static_cast<std::size_t>(i) * (2 * (nv + 1) + 1) + static_cast<std::size_t>(j);
            facing += glm::dot(m.normals[k], normal(static_cast<float>(i) / nu, static_cast<float>(j) / nv));
        }
    // Summing over the whole outer face lets the overall direction decide, even if a few normals
    // near an edge point elsewhere. Winding and normals are reversed together, because culling
    // uses the first and lighting the second.
    if (facing < 0) {
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
        for (auto& n : m.normals) n = -n;
    }
    return m;
}

// The roof line of the cabin: windscreen base, windscreen top, rear-window top, rear-window base.
struct CabinLine {
    // The fields run from rear to front, and CabinOf fills them by position, so their order
    // matters.
    float zr0, zr1, zf1, zf0;
};
// The slant of the glass grows with the cabin's height. The sedan rises 0.46, so its windscreen
// top lies at 0.75 - 0.437 = 0.313 and its rear-window top at -1.15 + 0.276 = -0.874. With a load
// bed the rear window is nearly upright, leaning by just 0.08.
CabinLine CabinOf(const CarDimensions& d) {
    float rise = d.roof - d.belt;
    return {d.cabinRear, d.bed ? d.cabinRear + 0.08f : d.cabinRear + 0.6f * rise, d.cabinFront - 0.95f * rise,
            d.cabinFront};
}

// A painted roof panel over the flat part of the cabin.
MeshData Roof(const Body& body, const CarDimensions& d) {
    // A flat, rounded slab centred 0.01 below the roof height and 0.03 in half height, so it rises
    // 0.02 above the glass shape it covers.
    CabinLine c = CabinOf(d);
    std::vector<std::vector<vec3>> rings;
    const int stations = 12;
    float z0 = c.zr1 + 0.04f, z1 = c.zf1 - 0.04f;
    for (int i = 0; i <= stations; ++i) {
        float z = z0 + (z1 - z0) * static_cast<float>(i) / stations;
        // The first two factors repeat the greenhouse's width and its narrowing at roof height;
        // the last keeps the panel inside the glass edges. Changing the cabin's width in
        // Greenhouse needs the same change here.
        float w = body.HalfWidth(z) * 0.9f * 0.8f * 0.8f;
        std::vector<vec3> ring;
        for (auto& p : sh::Superellipse(w, 0.03f, 3, 24)) ring.push_back({p.x, p.y + d.roof - 0.01f, z});
        rings.push_back(std::move(ring));
    }
    return sh::Loft(rings, WHITE);
}

// Builds the cabin as one closed shape whose top follows the windscreen, roof and rear window,
// leaning inwards as it rises.
MeshData Greenhouse(const Body& body, const CarDimensions& d, float scale, float minY, const vec4& color) {
    float zr0 = d.cabinRear, zf0 = d.cabinFront;
    CabinLine line = CabinOf(d);
    float zf1 = line.zf1, zr1 = line.zr1;
    std::vector<vec2> roofKeys = {{zr0, d.belt - 0.02f}, {zr1, d.roof}, {zf1, d.roof}, {zf0, d.belt - 0.02f}};
    std::vector<std::vector<vec3>> rings;
    const int stations = 28;
    for (int i = 0; i <= stations; ++i) {
        float z = zr0 + (zf0 - zr0) * static_cast<float>(i) / stations;
        // The underside starts below the belt line, inside the body, so the join between glass and
        // body stays hidden.
        float yb = d.belt - 0.08f;
        // A minimum height keeps a section from collapsing or turning over where the roof line
        // comes down.
        float yt = std::max(yb + 0.03f, Curve(roofKeys, z));
        float w = body.HalfWidth(z) * 0.9f;
        std::vector<vec3> ring;
        for (auto& p : sh::Superellipse(w, (yt - yb) / 2, 3.2f, 28)) {
            float y = p.y + (yt + yb) / 2;
            // Full width up to the belt line, 80 percent at the roof, in proportion between:
            // halfway up gives 0.9. The divisor has a floor in case roof and belt are at the same
            // height.
            float taper = 1 - 0.2f * std::clamp((y - d.belt) / std::max(0.01f, d.roof - d.belt), 0.0f, 1.0f);
            ring.push_back({p.x * taper * scale, std::max(y, minY) + (scale - 1) * 0.5f, z});
        }
        rings.push_back(std::move(ring));
    }
    return sh::Loft(rings, color);
}

// Modelled around the X axis with the outer side at +X; Corner turns it for the left side. The
// lathe profile lists (x, radius) pairs, and the tyre's profile returns to its first point to
// close the rubber into a ring.
MeshData Wheel(const CarDimensions& d, bool alloy) {
    float R = d.wheelRadius, w = d.tyreWidth / 2, ri = R * 0.64f;
    MeshData m = sh::Lathe(
        {{-w, ri}, {-w, R * 0.9f}, {-w * 0.75f, R}, {w * 0.75f, R}, {w, R * 0.9f}, {w, ri}, {-w, ri}}, RUBBER,
        32);
    // The rim: a dished face with a hub cap; +X is the outer side.
    vec4 rimColor = alloy ? CHROME : vec4(0.25f, 0.26f, 0.28f, 1);
    // The rim is 1 percent larger than the tyre's opening, so the two overlap without a visible
    // slit. Its face sits further in than its lip, which gives the dish.
    m.Append(sh::Lathe({{-w * 0.6f, 0},
                        {-w * 0.6f, ri * 1.01f},
                        {w * 0.3f, ri * 1.01f},
                        {w * 0.3f, ri * 0.86f},
                        {w * 0.05f, ri * 0.8f},
                        {w * 0.05f, 0}},
                       alloy ? vec4(0.3f, 0.3f, 0.32f, 1) : rimColor, 28));
    if (alloy) {
        for (int k = 0; k < 5; ++k) {
            float a = 2 * PI * k / 5;
            // One rotation both places a spoke and turns it, so its long side keeps pointing away
            // from the hub. Spokes are 72 degrees apart and reach from 0.045 to 0.895 of the rim
            // radius.
            eng::quat q = glm::angleAxis(a, vec3(1, 0, 0));
            m.Append(sh::RoundedBox({0.05f, ri * 0.85f, 0.07f}, 0.02f, CHROME, 1),
                     glm::translate(eng::mat4(1), q * vec3(w * 0.15f, ri * 0.47f, 0)) * glm::mat4_cast(q));
        }
    } else {
        for (int k = 0; k < 6; ++k) {
            float a = 2 * PI * k / 6;
            // The dark discs already lie along the axle, so their positions are rotated but the
            // discs themselves need no turn.
            eng::quat q = glm::angleAxis(a, vec3(1, 0, 0));
            m.Append(sh::Cylinder(0.03f, 0.02f, vec4(0.08f, 0.08f, 0.08f, 1), 8),
                     q * vec3(w * 0.08f, ri * 0.55f, 0));
        }
    }
    // The cap is wide enough to cover the inner ends of the alloy's spokes.
    m.Append(sh::Cylinder(ri * 0.28f, 0.05f, CHROME, 16), vec3(w * 0.12f, 0, 0));
    return m;
}

// Climbs from y = 0 to `height` around the Y axis with 16 segments per turn; the springs' 6 turns
// give 97 points. `turns` must be at least 1/16, or there are no steps to divide by.
MeshData Helix(float radius, float height, float turns, float wire, const vec4& color) {
    std::vector<vec3> path;
    int steps = static_cast<int>(turns * 16);
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float a = 2 * PI * turns * t;
        path.push_back({radius * std::cos(a), height * t, radius * std::sin(a)});
    }
    return sh::Tube(path, wire, color, 6);
}

eng::quat AlongY() {
    return glm::angleAxis(PI / 2, vec3(0, 0, 1));  // turns the X-axis shapes upright
}
// Turns X-axis shapes to lie along the car. The +X end comes to face -Z, which matters for shapes
// whose two ends differ.
eng::quat AlongZ() {
    return glm::angleAxis(PI / 2, vec3(0, 1, 0));
}

// Holds references to the dimensions, the body and the result, so it must not outlive them. The
// methods write straight into `out`.
struct Builder {
    const CarDimensions& d;
    const Body& body;
    CarGeometry& out;

    // A model's index within its slot is its variant number, so the order of Add calls for one
    // slot is part of the result: a plain wheel is 0, an alloy 1.
    void Add(const std::string& slot, PartModel model) { out.variants[slot].push_back(std::move(model)); }

    // `z1` is the front edge, where the hinge sits, and `z0` the rear edge. Points are stored
    // relative to the hinge, so turning the finished part about its own origin swings the door.
    PartModel DoorModel(float sx, float z0, float z1) {
        float y0 = d.sill + 0.07f, y1 = d.belt - 0.03f;
        vec3 hinge{sx * body.HalfWidth(z1), (y0 + y1) / 2, z1};
        auto surface = [&, sx, z0, z1, y0, y1, hinge](float u, float v) {
            // u runs from the hinge back to the rear edge and v from bottom to top. SideAt
            // supplies the curve of the body at each height.
            float z = z1 + (z0 - z1) * u, y = y0 + (y1 - y0) * v;
            return vec3(sx * body.SideAt(z, y), y, z) - hinge;
        };
        // A purely sideways direction is close enough for a door, and it keeps the panel's
        // thickness measured straight across the car.
        auto normal = [sx](float, float) { return vec3(sx, 0, 0); };
        MeshData m = Panel(surface, normal, 10, 8, 0.012f, 0.03f, WHITE);
        // A handle near the rear edge.
        m.Append(sh::RoundedBox({0.03f, 0.03f, 0.14f}, 0.012f, CHROME, 1),
                 vec3(sx * 0.03f, y1 - hinge.y - 0.08f, (z0 - z1) * 0.85f));
        return {Share(std::move(m), "CarPaint"), hinge, {1, 0, 0, 0}};
    }

    // Serves both lids: the bonnet runs forwards from its hinge and the boot backwards. That
    // reverses the direction of u while v keeps running from -X to +X, so one of the two would
    // come out inside out without Panel's check on facing.
    PartModel TopPanel(float zHinge, float zEnd, float widthFrac) {
        vec3 hinge{0, body.TopAt(zHinge, 0), zHinge};
        auto surface = [&, zHinge, zEnd, widthFrac, hinge](float u, float v) {
            float z = zHinge + (zEnd - zHinge) * u;
            float x = (v * 2 - 1) * body.HalfWidth(z) * widthFrac;
            return vec3(x, body.TopAt(z, x), z) - hinge;
        };
        auto normal = [&, zHinge, zEnd, widthFrac](float u, float v) {
            float z = zHinge + (zEnd - zHinge) * u;
            float x = (v * 2 - 1) * body.HalfWidth(z) * widthFrac;
            float dx = 0.01f;
            // Takes the slope across the car from two samples 0.01 to either side; the slope along
            // the car is left out. `widthFrac` below 1 keeps both samples away from the section's
            // edge, where the curve turns vertical.
            float slope = (body.TopAt(z, x + dx) - body.TopAt(z, x - dx)) / (2 * dx);
            return glm::normalize(vec3(-slope, 1, 0));
        };
        MeshData m = Panel(surface, normal, 12, 12, 0.014f, 0.025f, WHITE);
        return {Share(std::move(m), "CarPaint"), hinge, {1, 0, 0, 0}};
    }

    // Fills the slots for doors, lids, bumpers, mirrors and headlights, and sets how far the lids
    // open.
    void BodyParts() {
        float hl = d.length / 2;
        // Front and rear doors meet at the middle of the cabin, each held back 0.01 for a visible
        // seam. Chassis places the middle pillar by the same formula.
        float doorSplit = d.cabinFront - (d.cabinFront - d.cabinRear) * 0.5f;
        // The rear door must end ahead of the wheel arch. For the sedan the arch limit is -1.36 +
        // 0.40 + 0.04 = -0.92, which wins over the cabin limit of -1.10.
        float rearDoorEnd = std::max(d.cabinRear + 0.05f, body.zRear + body.archRadius + 0.04f);
        // With a load bed the cab ends well ahead of the rear arch, so the cabin's rear sets the
        // limit: -0.51 for the pickup.
        if (d.bed) rearDoorEnd = d.cabinRear + 0.04f;
        float frontDoorStart = d.cabinFront - 0.02f;
        for (float sx : {-1.0f, 1.0f}) {
            const char* side = sx < 0 ? "L" : "R";
            Add(std::string("DoorF") + side, DoorModel(sx, doorSplit + 0.01f, frontDoorStart));
            Add(std::string("DoorR") + side, DoorModel(sx, rearDoorEnd, doorSplit - 0.01f));
        }
        Add("Bonnet", TopPanel(d.cabinFront + 0.06f, hl - 0.22f, 0.86f));
        // Degrees about X. A negative turn lifts what lies in front of the hinge and a positive
        // one what lies behind it, hence the opposite signs for bonnet and boot.
        out.openingAngles["Bonnet"] = {-50, 0, 0};
        if (d.bed) {
            // A tailgate hinged at its bottom edge, folding down to the rear.
            float y0 = d.sill + 0.12f, y1 = d.deck - 0.02f;
            vec3 hinge{0, y0, -hl - 0.005f};
            MeshData m = sh::RoundedBox({d.width * 0.86f, y1 - y0, 0.05f}, 0.02f, WHITE, 2);
            // The box is centred on its origin; raising it by half its height puts the bottom edge
            // on the hinge line.
            m = Moved(m, {0, (y1 - y0) / 2, 0});
            m.Append(sh::RoundedBox({0.22f, 0.05f, 0.03f}, 0.01f, CHROME, 1),
                     vec3(0, (y1 - y0) * 0.75f, -0.03f));
            Add("BootLid", {Share(std::move(m), "CarPaint"), hinge, {1, 0, 0, 0}});
            out.openingAngles["BootLid"] = {-88, 0, 0};
        } else if (d.deck < d.belt + 0.05f && d.cabinRear < -hl + 0.5f) {
            // A hatch: the rear face below the window, hinged at its top, swinging up.
            float y0 = d.sill + 0.2f, y1 = d.deck + 0.02f;
            // Chosen when the deck is about level with the belt and the cabin nearly reaches the
            // tail. The default shape passes with -1.7 against a limit of -1.45; the sedan's -1.15
            // is not below -1.775, so it gets a separate boot lid instead.
            vec3 hinge{0, y1, -hl + 0.02f};
            MeshData m = sh::RoundedBox({d.width * 0.8f, y1 - y0, 0.05f}, 0.02f, WHITE, 2);
            // Lowered by half its height, so the top edge is on the hinge line, the reverse of the
            // tailgate.
            m = Moved(m, {0, -(y1 - y0) / 2, -0.01f});
            m.Append(sh::RoundedBox({0.3f, 0.06f, 0.04f}, 0.015f, CHROME, 1),
                     vec3(0, -(y1 - y0) * 0.35f, -0.045f));
            Add("BootLid", {Share(std::move(m), "CarPaint"), hinge, {1, 0, 0, 0}});
            out.openingAngles["BootLid"] = {70, 0, 0};
        } else {
            Add("BootLid", TopPanel(d.cabinRear - 0.08f, -hl + 0.2f, 0.84f));
            out.openingAngles["BootLid"] = {65, 0, 0};
        }
        for (int variant = 0; variant < 2; ++variant) {
            // Bumper positions below take half of this depth off, so either variant stands 0.04
            // beyond the end of the car and the extra depth goes inwards.
            float depth = variant == 0 ? 0.22f : 0.26f;
            vec4 color = variant == 0 ? TRIM : WHITE;
            const char* material = variant == 0 ? "Trim" : "CarPaint";
            MeshData front = sh::RoundedBox({d.width * 0.97f, 0.22f, depth}, 0.08f, color, 3);
            if (variant == 1)
                front.Append(sh::RoundedBox({d.width * 0.5f, 0.08f, 0.04f}, 0.02f, TRIM, 1),
                             vec3(0, -0.02f, depth / 2));
            Add("BumperFront", {Share(front, material), {0, d.sill + 0.13f, hl - depth / 2 + 0.04f}});
            MeshData rear = sh::RoundedBox({d.width * 0.97f, 0.22f, depth}, 0.08f, color, 3);
            Add("BumperRear", {Share(rear, material), {0, d.sill + 0.13f, -hl + depth / 2 - 0.04f}});
        }
        for (float sx : {-1.0f, 1.0f}) {
            const char* side = sx < 0 ? "L" : "R";
            float zm = d.cabinFront - 0.12f;
            MeshData mirror = sh::RoundedBox({0.16f, 0.11f, 0.08f}, 0.035f, WHITE, 2);
            // Shifts the housing outwards, leaving the origin at the mounting point where the arm
            // starts.
            mirror = Moved(mirror, {sx * 0.12f, 0.04f, 0});
            mirror.Append(sh::RoundedBox({0.1f, 0.03f, 0.04f}, 0.01f, TRIM, 1), vec3(sx * 0.04f, 0, 0));
            Add(std::string("Mirror") + side,
                {Share(std::move(mirror), "CarPaint"), {sx * body.HalfWidth(zm) * 0.9f, d.belt + 0.06f, zm}});
            for (int variant = 0; variant < 2; ++variant) {
                MeshData lamp = sh::RoundedBox({0.34f, 0.13f, 0.1f}, 0.04f,
                                               variant == 0 ? LAMP : vec4(0.85f, 0.92f, 1, 1), 2);
                // The small round lens is turned to face along the car, set on the lamp's front
                // face and moved towards the middle of the car.
                lamp.Append(
                    sh::Cylinder(0.045f, 0.02f, CHROME, 12),
                    glm::translate(eng::mat4(1), vec3(sx * -0.07f, 0, 0.05f)) * glm::mat4_cast(AlongZ()));
                float zl = hl - 0.1f;
                Add(std::string("Headlight") + side,
                    {Share(std::move(lamp), "Light"),
                     {sx * body.HalfWidth(zl) * 0.62f, d.bonnet - 0.2f, zl}});
            }
        }
    }

    // Builds one wheel station from the centre Make has already stored. `code` must name the same
    // corner as `index`, since it becomes the slot's suffix.
    void Corner(int index, const std::string& code) {
        vec3 c = out.wheelCentre[index];
        float sx = c.x < 0 ? -1.0f : 1.0f;
        float R = d.wheelRadius;
        // Left-hand wheels and discs are turned half round about Y, so their outer side faces away
        // from the car.
        eng::quat outward = sx < 0 ? glm::angleAxis(PI, vec3(0, 1, 0)) : eng::quat(1, 0, 0, 0);
        Add("Wheel" + code, {Share(Wheel(d, false), "Wheel"), c, outward});
        Add("Wheel" + code, {Share(Wheel(d, true), "Wheel"), c, outward});
        // Points to the middle of the car. The multiples used below layer the parts from the wheel
        // inwards: disc at 0.035, hub at 0.09, strut at 0.24.
        vec3 inboard{-sx, 0, 0};
        for (int variant = 0; variant < 2; ++variant) {
            MeshData disc =
                sh::Cylinder(R * 0.62f, 0.026f, variant == 0 ? STEEL : vec4(0.72f, 0.72f, 0.74f, 1), 28);
            disc.Append(sh::Cylinder(R * 0.28f, 0.06f, DARK_METAL, 18), vec3(0.02f, 0, 0));
            if (variant == 1)
                for (int k = 0; k < 10; ++k) {
                    // Ten dark studs, 36 degrees apart. They are 0.03 long against a disc of
                    // 0.026, so they show on both faces.
                    eng::quat q = glm::angleAxis(2 * PI * k / 10, vec3(1, 0, 0));
                    disc.Append(sh::Cylinder(0.012f, 0.03f, vec4(0.2f, 0.2f, 0.2f, 1), 6),
                                q * vec3(0, R * 0.47f, 0));
                }
            Add("BrakeDisc" + code, {Share(std::move(disc), "Metal"), c + inboard * 0.035f, outward});
        }
        MeshData caliper = sh::RoundedBox({0.07f, 0.17f, 0.11f}, 0.03f, RED, 2);
        // The caliper sits above the axle and towards the middle of the car: behind the front axle
        // and ahead of the rear one. The sign of c.z tells the two apart.
        vec3 caliperPos = c + inboard * 0.03f + vec3(0, R * 0.46f, (c.z > 0 ? -1.0f : 1.0f) * R * 0.2f);
        Add("Caliper" + code, {Share(std::move(caliper), "Metal"), caliperPos});
        MeshData hub = sh::Cylinder(0.11f, 0.1f, DARK_METAL, 18);
        // The hub is placed without the `outward` turn, so the stub's offset needs the side's sign
        // to point inwards.
        hub.Append(sh::Cylinder(0.05f, 0.16f, DARK_METAL, 12), vec3(-0.06f * sx, 0, 0));
        Add("Hub" + code, {Share(std::move(hub), "Metal"), c + inboard * 0.09f});
        vec3 strutBase = c + inboard * 0.24f + vec3(0, 0.02f, 0);
        // The rod on top ends 1.3 strut lengths above the base. On the sedan that is 0.35 + 1.3 *
        // 0.331 = 0.78, below the bonnet's 0.88.
        float strut = 0.7f * R + 0.1f;  // stays under the bonnet and the load bed
        for (int variant = 0; variant < 2; ++variant) {
            MeshData shock =
                sh::Cylinder(0.032f, strut, variant == 0 ? DARK_METAL : vec4(0.95f, 0.78f, 0.15f, 1), 12);
            shock.Append(sh::Cylinder(0.014f, strut * 0.4f, CHROME, 8), vec3(strut * 0.6f, 0, 0));
            // Shifting by half the length puts the lower end at the origin, so once upright the
            // shock stands on `strutBase` instead of being centred on it.
            Add("Shock" + code, {Share(Moved(shock, {strut / 2, 0, 0}), "Metal"), strutBase, AlongY()});
        }
        // The coil is wider than the shock and shares its axis. It is built along Y already, so it
        // takes no AlongY turn.
        MeshData spring = Helix(0.065f, strut * 0.75f, 6, 0.011f, vec4(0.2f, 0.45f, 0.8f, 1));
        Add("Spring" + code, {Share(std::move(spring), "Metal"), strutBase + vec3(0, strut * 0.12f, 0)});
    }

    void EngineParts() {
        float hl = d.length / 2;
        float bay = (d.cabinFront + hl) / 2;  // middle of the engine bay
        float floor = d.sill + 0.1f;
        float topY = d.bonnet - 0.08f;
        // Usable height of the bay; engine parts scale with it. The sedan has 0.8 - 0.4 = 0.4, and
        // the lower limit keeps a very low bonnet from flattening the engine.
        float h = std::max(0.3f, topY - floor);
        vec3 block{0, floor + h * 0.32f, bay - 0.05f};
        MeshData blockMesh = sh::RoundedBox({0.5f, h * 0.55f, 0.5f}, 0.05f, vec4(0.42f, 0.43f, 0.46f, 1), 2);
        for (int k = -2; k <= 2; ++k)
            blockMesh.Append(sh::RoundedBox({0.52f, 0.025f, 0.5f}, 0.01f, vec4(0.36f, 0.37f, 0.4f, 1), 1),
                             vec3(0, k * h * 0.09f, 0));
        Add("EngineBlock", {Share(std::move(blockMesh), "Metal"), block});
        // Stacks the head on the block: the block ends at about 0.595 of the bay height and the
        // head spans 0.6 to 0.8.
        vec3 head = block + vec3(0, h * 0.38f, 0);
        Add("CylinderHead",
            {Share(sh::RoundedBox({0.44f, h * 0.2f, 0.46f}, 0.05f, vec4(0.55f, 0.2f, 0.16f, 1), 2), "Metal"),
             head});
        for (int variant = 0; variant < 2; ++variant) {
            MeshData plugs;
            // Four plugs 0.12 apart, from -0.18 to 0.18 along the engine. The coils use the same
            // spacing and height but sit on the other side of the centre line, so the two rows do
            // not overlap.
            for (int k = 0; k < 4; ++k) {
                MeshData plug =
                    sh::Cylinder(0.018f, 0.08f,
                                 variant == 0 ? vec4(0.9f, 0.9f, 0.88f, 1) : vec4(0.75f, 0.8f, 0.95f, 1), 8);
                plug.Append(sh::Cylinder(0.012f, 0.04f, DARK_METAL, 6), vec3(-0.05f, 0, 0));
                plugs.Append(plug, glm::translate(eng::mat4(1), vec3(-0.1f, 0, -0.18f + k * 0.12f)) *
                                       glm::mat4_cast(AlongY()));
            }
            Add("SparkPlugs", {Share(std::move(plugs), "Metal"), head + vec3(0, h * 0.13f, 0)});
        }
        MeshData coils;
        for (int k = 0; k < 4; ++k)
            coils.Append(sh::RoundedBox({0.07f, 0.06f, 0.07f}, 0.015f, vec4(0.12f, 0.12f, 0.13f, 1), 1),
                         vec3(0.08f, 0, -0.18f + k * 0.12f));
        Add("IgnitionCoils", {Share(std::move(coils), "Metal"), head + vec3(0, h * 0.13f, 0)});
        vec3 alternator = block + vec3(0.3f, h * 0.12f, 0.2f);
        MeshData alt = sh::Cylinder(0.08f, 0.12f, vec4(0.7f, 0.7f, 0.68f, 1), 18);
        alt.Append(sh::Cylinder(0.04f, 0.04f, DARK_METAL, 12), vec3(0, 0, 0));
        Add("Alternator", {Share(Moved(alt, {0, 0, 0}, AlongZ()), "Metal"), alternator});
        // The belt loops over the crank pulley and the alternator pulley, in the front plane.
        std::vector<vec3> loop;
        // The belt is placed at the alternator, so its points are measured from there. The crank's
        // depth is then replaced by the pulley's, which keeps the whole loop in one plane.
        vec3 crank = block + vec3(0, -h * 0.12f, 0.27f) - alternator;
        vec3 altPulley{0, 0, 0.09f};
        crank.z = altPulley.z;
        for (int k = 0; k < 16; ++k) {
            float a = PI / 2 + PI * k / 15;
            loop.push_back(altPulley + vec3(0.05f * std::cos(a) + 0.0f, 0.05f * std::sin(a), 0) +
                           vec3(0, 0, 0));
        }
        for (int k = 0; k < 16; ++k) {
            float a = -PI / 2 + PI * k / 15;
            loop.push_back(crank + vec3(-0.09f * std::cos(a) * -1.0f, 0.09f * std::sin(a), 0));
        }
        std::reverse(loop.begin() + 16, loop.end());
        Add("Belt",
            {Share(sh::Tube(loop, 0.012f, vec4(0.08f, 0.08f, 0.08f, 1), 6, true), "Rubber"), alternator});
        vec3 radiator{0, floor + h * 0.4f, hl - 0.32f};
        for (int variant = 0; variant < 2; ++variant) {
            vec4 color = variant == 0 ? vec4(0.2f, 0.2f, 0.22f, 1) : vec4(0.7f, 0.72f, 0.75f, 1);
            MeshData rad = sh::RoundedBox({d.width * 0.55f, h * 0.7f, 0.05f}, 0.015f, color, 1);
            // Thirteen slats 0.05 of the bay height apart reach 0.3 either way, inside the core's
            // 0.35. They are slightly deeper than the core, so they stand out from both faces.
            for (int k = -6; k <= 6; ++k)
                rad.Append(sh::RoundedBox({d.width * 0.53f, 0.012f, 0.06f}, 0.004f, color * 1.3f, 1),
                           vec3(0, k * h * 0.05f, 0));
            Add("Radiator", {Share(std::move(rad), "Metal"), radiator});
        }
        MeshData fan = sh::Cylinder(0.04f, 0.05f, DARK_METAL, 12);
        for (int k = 0; k < 5; ++k) {
            // The first turn spaces the blades around the hub, the second pitches each by 0.35
            // radians, about 20 degrees. The position below uses the first turn alone, so the
            // pitch does not move a blade off its circle.
            eng::quat q =
                glm::angleAxis(2 * PI * k / 5, vec3(1, 0, 0)) * glm::angleAxis(0.35f, vec3(0, 1, 0));
            fan.Append(sh::RoundedBox({0.01f, 0.15f, 0.06f}, 0.004f, vec4(0.15f, 0.15f, 0.16f, 1), 1),
                       glm::translate(eng::mat4(1),
                                      glm::angleAxis(2 * PI * k / 5, vec3(1, 0, 0)) * vec3(0, 0.09f, 0)) *
                           glm::mat4_cast(q));
        }
        Add("Fan", {Share(Moved(fan, {0, 0, 0}, AlongZ()), "Metal"), radiator + vec3(0, 0, -0.08f)});
        for (int variant = 0; variant < 2; ++variant) {
            // The second battery is 15 percent larger. The terminals' height uses the same factor,
            // or they would sink into its taller case.
            float s = variant == 0 ? 1.0f : 1.15f;
            MeshData battery =
                sh::RoundedBox(vec3(0.24f, 0.19f, 0.17f) * s, 0.02f,
                               variant == 0 ? vec4(0.15f, 0.16f, 0.18f, 1) : vec4(0.2f, 0.3f, 0.55f, 1), 2);
            battery.Append(
                sh::Cylinder(0.02f, 0.04f, RED, 8),
                glm::translate(eng::mat4(1), vec3(0.07f, 0.11f * s, 0)) * glm::mat4_cast(AlongY()));
            battery.Append(
                sh::Cylinder(0.02f, 0.04f, vec4(0.1f, 0.1f, 0.1f, 1), 8),
                glm::translate(eng::mat4(1), vec3(-0.07f, 0.11f * s, 0)) * glm::mat4_cast(AlongY()));
            Add("Battery", {Share(std::move(battery), "Trim"), {-d.width * 0.3f, floor + 0.14f, bay + 0.1f}});
        }
        for (int variant = 0; variant < 2; ++variant) {
            MeshData box =
                sh::RoundedBox({0.26f, 0.1f, 0.2f}, 0.03f,
                               variant == 0 ? vec4(0.12f, 0.12f, 0.13f, 1) : vec4(0.75f, 0.15f, 0.12f, 1), 2);
            box.Append(sh::Tube({{0.13f, 0, 0}, {0.2f, 0, 0}, {0.25f, -0.05f, 0}}, 0.04f,
                                vec4(0.12f, 0.12f, 0.13f, 1), 10));
            Add("AirFilter", {Share(std::move(box), "Trim"), {d.width * 0.22f, topY - 0.1f, bay - 0.18f}});
        }
        // Left along X, so it sticks out sideways from the block, on the side away from the
        // alternator.
        Add("OilFilter", {Share(sh::Cylinder(0.045f, 0.11f, vec4(0.15f, 0.3f, 0.7f, 1), 14), "Metal"),
                          block + vec3(-0.3f, -h * 0.1f, 0.05f)});
    }

    void ExhaustParts() {
        float hl = d.length / 2;
        float bay = (d.cabinFront + hl) / 2;
        // The exhaust line hangs 0.06 below the sill, at 0.24 on the sedan.
        float under = d.sill - 0.06f;
        vec4 pipe{0.45f, 0.42f, 0.4f, 1};
        vec3 manifold{0.22f, d.sill + 0.22f, bay - 0.1f};
        MeshData man;
        // Four runners start 0.12 apart like the plugs and end at one shared point, where they
        // merge.
        for (int k = 0; k < 4; ++k)
            man.Append(sh::Tube({{0.02f, 0.1f, -0.18f + k * 0.12f},
                                 {0.08f, 0.02f, -0.18f + k * 0.1f},
                                 {0.06f, -0.12f, -0.08f}},
                                0.022f, pipe, 8));
        Add("ExhaustManifold", {Share(std::move(man), "Metal"), manifold});
        float zCat = d.cabinFront - 0.2f;
        vec3 catalyst{0.18f, under, zCat};
        Add("Catalyst",
            {Share(Moved(sh::Cylinder(0.08f, 0.36f, vec4(0.6f, 0.58f, 0.55f, 1), 16), {0, 0, 0}, AlongZ()),
                   "Metal"),
             catalyst});
        float zMuffler = body.zRear + 0.05f;
        // The catalyst is 0.36 long, so half of that behind its centre is the end where the pipe
        // joins.
        vec3 pipeStart{0.18f, under, zCat - 0.18f};
        // Points are relative to the pipe's start. The last one lands on the muffler's front face:
        // for the sedan, z is -1.43 from 0.37, or -1.06, and x is 0.18 - 0.12 = 0.06, the
        // muffler's own. Moving the catalyst or muffler therefore stretches the pipe to fit.
        std::vector<vec3> path = {{0, 0, 0},
                                  {0, 0, -0.3f},
                                  {-0.05f, 0.0f, -0.6f},
                                  {-0.1f, 0, zMuffler + 0.45f - pipeStart.z},
                                  {-0.12f, 0, zMuffler + 0.25f - pipeStart.z}};
        Add("ExhaustPipe", {Share(sh::Tube(path, 0.03f, pipe, 10), "Metal"), pipeStart});
        vec3 muffler{0.06f, under + 0.02f, zMuffler};
        for (int variant = 0; variant < 2; ++variant) {
            MeshData can = sh::Loft(
                [&] {
                    std::vector<std::vector<vec3>> rings;
                    for (int i = 0; i <= 8; ++i) {
                        float z = -0.25f + 0.5f * i / 8;
                        // Rounds off the ends of the can: full size in the middle, 0.995 halfway
                        // out and 0.7 at the end faces. The high power keeps the sides nearly
                        // straight.
                        float s = 1 - 0.3f * std::pow(std::abs(z) / 0.25f, 6.0f);
                        std::vector<vec3> ring;
                        for (auto& p : sh::Superellipse(0.16f * s, 0.08f * s, 2.5f, 20))
                            ring.push_back({p.x, p.y, z});
                        rings.push_back(std::move(ring));
                    }
                    return rings;
                }(),
                variant == 0 ? vec4(0.5f, 0.48f, 0.46f, 1) : vec4(0.18f, 0.18f, 0.2f, 1));
            Add("Muffler", {Share(std::move(can), "Metal"), muffler});
        }
        for (int variant = 0; variant < 2; ++variant) {
            // Starts at the muffler's rear face and ends 0.03 past the tail whatever the car's
            // length. On the sedan the last z is -0.745 from -1.56, which gives -2.305 against a
            // half length of 2.275.
            std::vector<vec3> tail = {
                {0, 0, 0}, {0, 0, -0.15f}, {0.02f, -0.02f, -(muffler.z - 0.25f + hl) - 0.03f}};
            MeshData t = sh::Tube(tail, 0.028f, variant == 0 ? pipe : CHROME, 10);
            t.Append(sh::Cylinder(0.036f, 0.06f, variant == 0 ? pipe : CHROME, 12),
                     glm::translate(eng::mat4(1), tail.back()) * glm::mat4_cast(AlongZ()));
            Add("TailPipe", {Share(std::move(t), "Metal"), muffler + vec3(0.1f, 0, -0.25f)});
        }
    }

    // Adds the pieces that stay on the car. They are built in car coordinates, so unlike slot
    // parts they carry no position of their own.
    void Chassis() {
        out.chassis.push_back({"Paint", Share(body.Mesh(), "CarPaint")});
        if (!d.bed) {
            out.chassis.push_back({"Glass", Share(Greenhouse(body, d, 1.0f, -100, GLASS), "Glass")});
            out.chassis.push_back({"Roof", Share(Roof(body, d), "CarPaint")});
        } else {
            out.chassis.push_back({"Glass", Share(Greenhouse(body, d, 1.0f, -100, GLASS), "Glass")});
            out.chassis.push_back({"Roof", Share(Roof(body, d), "CarPaint")});
            // The load bed: a dark liner set into the deck behind the cab.
            float hl = d.length / 2;
            // The bed runs from just inside the tail to just behind the cab, -2.43 to -0.63 on the
            // pickup.
            float z0 = -hl + 0.12f, z1 = d.cabinRear - 0.08f;
            MeshData liner =
                sh::RoundedBox({d.width * 0.84f, 0.04f, z1 - z0}, 0.015f, vec4(0.14f, 0.14f, 0.15f, 1), 1);
            out.chassis.push_back({"Bed", Share(Moved(liner, {0, d.deck + 0.005f, (z0 + z1) / 2}), "Trim")});
            // Rails cover both sides and the cab end; the tail end is left to the tailgate.
            MeshData rails;
            for (float sx : {-1.0f, 1.0f})
                rails.Append(sh::RoundedBox({0.07f, 0.1f, z1 - z0 + 0.1f}, 0.025f, WHITE, 2),
                             vec3(sx * d.width * 0.45f, d.deck + 0.04f, (z0 + z1) / 2));
            rails.Append(sh::RoundedBox({d.width * 0.92f, 0.1f, 0.07f}, 0.025f, WHITE, 2),
                         vec3(0, d.deck + 0.04f, z1 + 0.02f));
            out.chassis.push_back({"BedRails", Share(std::move(rails), "CarPaint")});
        }
        // Pillars between the glass panes, in body colour.
        MeshData pillars;
        float rise = d.roof - d.belt;
        for (float sx : {-1.0f, 1.0f}) {
            // Repeats the windscreen slant from CabinOf, and the next line repeats the widths from
            // Greenhouse. These must change together, or the pillars leave the edges of the glass.
            float zf0 = d.cabinFront, zf1 = zf0 - 0.95f * rise;
            float wb = body.HalfWidth(zf0) * 0.9f, wt = body.HalfWidth(zf1) * 0.9f * 0.8f;
            pillars.Append(
                sh::Tube({{sx * wb, d.belt, zf0}, {sx * wt, d.roof - 0.04f, zf1 - 0.02f}}, 0.035f, WHITE, 8));
            float zb = d.cabinFront - (d.cabinFront - d.cabinRear) * 0.5f;
            // A cab with a load bed gets no middle pillar.
            if (!d.bed)
                pillars.Append(sh::Tube({{sx * body.HalfWidth(zb) * 0.9f, d.belt, zb},
                                         {sx * body.HalfWidth(zb) * 0.9f * 0.8f, d.roof - 0.05f, zb - 0.05f}},
                                        0.04f, WHITE, 8));
        }
        out.chassis.push_back({"Pillars", Share(std::move(pillars), "CarPaint")});
        // Underbody and grille: dark, so the floor and the nose never read as bare holes.
        float hl = d.length / 2;
        MeshData under = sh::RoundedBox({d.width * 0.8f, 0.04f, d.length * 0.8f}, 0.02f, TRIM, 1);
        out.chassis.push_back({"Underbody", Share(Moved(under, {0, d.sill + 0.02f, 0}), "Trim")});
        MeshData grille = sh::RoundedBox({d.width * 0.42f, 0.12f, 0.05f}, 0.03f, TRIM, 2);
        for (int k = -1; k <= 1; ++k)
            grille.Append(sh::RoundedBox({d.width * 0.4f, 0.012f, 0.06f}, 0.005f, CHROME, 1),
                          vec3(0, k * 0.035f, 0.005f));
        out.chassis.push_back({"Grille", Share(Moved(grille, {0, d.bonnet - 0.22f, hl - 0.04f}), "Trim")});
        MeshData tailLights;
        for (float sx : {-1.0f, 1.0f})
            tailLights.Append(sh::RoundedBox({0.26f, 0.1f, 0.05f}, 0.02f, vec4(0.85f, 0.1f, 0.1f, 1), 1),
                              vec3(sx * body.HalfWidth(-hl + 0.05f) * 0.72f, d.deck - 0.12f, -hl + 0.03f));
        out.chassis.push_back({"TailLights", Share(std::move(tailLights), "Light")});
    }
};
}  // namespace

// Names other than the two tested are not an error; they get the hatchback-like set at the end.
// Fields a set does not name keep the defaults of CarDimensions.
CarDimensions CarGeometry::DimensionsOf(const std::string& shape) {
    if (shape == "sedan")
        return {.length = 4.55f,
                .width = 1.8f,
                .wheelBase = 2.72f,
                .track = 1.52f,
                .wheelRadius = 0.33f,
                .tyreWidth = 0.22f,
                .sill = 0.3f,
                .bonnet = 0.88f,
                .belt = 0.98f,
                .roof = 1.44f,
                .deck = 0.98f,
                .cabinFront = 0.75f,
                .cabinRear = -1.15f};
    if (shape == "pickup")
        return {.length = 5.1f,
                .width = 1.9f,
                .wheelBase = 3.1f,
                .track = 1.6f,
                .wheelRadius = 0.4f,
                .tyreWidth = 0.27f,
                .sill = 0.48f,
                .bonnet = 1.15f,
                .belt = 1.2f,
                .roof = 1.82f,
                .deck = 1.12f,
                .cabinFront = 1.1f,
                .cabinRear = -0.55f,
                .frontOverhangShift = 0.1f,
                .bed = true};
    return {.length = 3.9f,
            .width = 1.72f,
            .wheelBase = 2.45f,
            .track = 1.46f,
            .wheelRadius = 0.31f,
            .tyreWidth = 0.2f,
            .sill = 0.28f,
            .bonnet = 0.86f,
            .belt = 0.95f,
            .roof = 1.46f,
            .deck = 0.95f,
            .cabinFront = 0.72f,
            .cabinRear = -1.7f};
}

CarGeometry CarGeometry::Make(const std::string& shape,
                              const std::vector<std::shared_ptr<Gameplay::PartGroup>>& slots) {
    CarGeometry geometry;
    geometry.shape = shape;
    geometry.dims = DimensionsOf(shape);
    // Refers into `geometry`, as the builder does, so `geometry` must stay in place until the
    // build is done.
    const CarDimensions& d = geometry.dims;
    Body body(d);
    float ht = d.track / 2;
    // Centres at wheel-radius height make the tyres touch y = 0. The order front left, front
    // right, rear left, rear right must match `codes` below.
    geometry.wheelCentre[0] = {-ht, d.wheelRadius, body.zFront};
    geometry.wheelCentre[1] = {ht, d.wheelRadius, body.zFront};
    geometry.wheelCentre[2] = {-ht, d.wheelRadius, body.zRear};
    geometry.wheelCentre[3] = {ht, d.wheelRadius, body.zRear};
    // Low and slightly ahead of the midpoint between the axles: 0.45 high and 0.1 forward on the
    // sedan.
    geometry.centreOfMass = {0, d.sill + 0.15f, d.frontOverhangShift + 0.1f};
    Builder b{d, body, geometry};
    b.Chassis();
    b.BodyParts();
    const char* codes[] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) b.Corner(i, codes[i]);
    b.EngineParts();
    b.ExhaustParts();
    // Variants in the order the car lists them: the models above come in catalogue order, so pair
    // them by the variant's place in the catalogue slot.
    (void)slots;
    return geometry;
}

}  // namespace content
