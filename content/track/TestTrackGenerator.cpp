#include "content/track/TestTrackGenerator.h"

#include <cmath>

#include "content/geometry/EngineMesh.h"
#include "content/geometry/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/screens/testdrive/TestWorldConfig.h"

namespace content {

using eng::vec3;
using eng::vec4;
namespace sh = shapes;

namespace {
constexpr float PI = 3.14159265f;
constexpr float STRAIGHT = 320.0f;  // two straights and two half circles
constexpr float RADIUS = 90.0f;
constexpr float GROUND_WIDTH = RADIUS * 2 + 260, GROUND_LENGTH = STRAIGHT + RADIUS * 2 + 260;

std::shared_ptr<const MeshData> Keep(MeshData m) {
    return std::make_shared<const MeshData>(std::move(m));
}

// A flat strip along the loop between two offsets from the centre line (negative is inside).
MeshData Strip(const std::vector<vec3>& line, float inner, float outer, float height, vec4 a, vec4 b,
               int stripeEvery) {
    MeshData m;
    std::size_t n = line.size();
    for (std::size_t i = 0; i <= n; ++i) {
        vec3 p = line[i % n], next = line[(i + 1) % n];
        vec3 dir = glm::normalize(next - p);
        vec3 side = glm::normalize(
            glm::cross(vec3(0, 1, 0), dir));  // towards the outside of a counter-clockwise loop
        vec4 color = stripeEvery > 0 && (i / stripeEvery) % 2 ? b : a;
        m.AddVertex(p + side * inner + vec3(0, height, 0), {0, 1, 0}, {0, static_cast<float>(i)}, color);
        m.AddVertex(p + side * outer + vec3(0, height, 0), {0, 1, 0}, {1, static_cast<float>(i)}, color);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t k = i * 2;
        // Faces up (+Y): cross(b - a, c - a) must point up.
        vec3 e1 = m.positions[k + 2] - m.positions[k], e2 = m.positions[k + 1] - m.positions[k];
        if (glm::cross(e1, e2).y > 0) {
            m.AddTriangle(k, k + 2, k + 1);
            m.AddTriangle(k + 1, k + 2, k + 3);
        } else {
            m.AddTriangle(k, k + 1, k + 2);
            m.AddTriangle(k + 1, k + 3, k + 2);
        }
    }
    return m;
}
}  // namespace

std::vector<vec3> TestTrackGenerator::CentreLine() {
    std::vector<vec3> line;
    const int straightSteps = 32, turnSteps = 48;
    for (int side = 0; side < 2; ++side) {
        float sign = side == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < straightSteps; ++i)
            line.push_back({sign * RADIUS, 0, -sign * STRAIGHT / 2 + sign * STRAIGHT * i / straightSteps});
        for (int i = 0; i < turnSteps; ++i) {
            float a = PI * i / turnSteps;
            line.push_back({sign * RADIUS * std::cos(a), 0, sign * (STRAIGHT / 2 + RADIUS * std::sin(a))});
        }
    }
    return line;
}

float TestTrackGenerator::LoopLength() {
    auto line = CentreLine();
    float length = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        length += glm::length(line[(i + 1) % line.size()] - line[i]);
    return length;
}

eng::TemplatePtr TestTrackGenerator::MakeTemplate() {
    auto line = std::make_shared<std::vector<vec3>>(CentreLine());
    auto meshes = std::make_shared<std::vector<std::pair<std::string, std::shared_ptr<const MeshData>>>>();
    float hw = ROAD_WIDTH / 2;
    meshes->push_back({"Ground", Keep(sh::RoundedBox({GROUND_WIDTH, 1, GROUND_LENGTH}, 0.2f,
                                                     vec4(0.42f, 0.66f, 0.3f, 1), 1))});
    meshes->push_back({"Road", Keep(Strip(*line, -hw, hw, 0.52f, vec4(0.3f, 0.3f, 0.32f, 1),
                                          vec4(0.3f, 0.3f, 0.32f, 1), 0))});
    meshes->push_back({"CentreLine", Keep(Strip(*line, -0.15f, 0.15f, 0.53f, vec4(0.95f, 0.95f, 0.9f, 1),
                                                vec4(0.3f, 0.3f, 0.32f, 1), 2))});
    MeshData kerbs =
        Strip(*line, -hw - 0.8f, -hw, 0.56f, vec4(0.85f, 0.15f, 0.12f, 1), vec4(0.95f, 0.95f, 0.95f, 1), 1);
    kerbs.Append(
        Strip(*line, hw, hw + 0.8f, 0.56f, vec4(0.85f, 0.15f, 0.12f, 1), vec4(0.95f, 0.95f, 0.95f, 1), 1));
    meshes->push_back({"Kerbs", Keep(std::move(kerbs))});
    // Cones along the outside of the turns, trees and fences around the field.
    MeshData cones, trees, fences;
    MeshData cone = sh::Lathe({{0, 0}, {0, 0.35f}, {0.1f, 0.32f}, {0.75f, 0.06f}, {0.8f, 0}},
                              vec4(0.95f, 0.45f, 0.1f, 1), 14);
    cone.Append(
        sh::Lathe({{0.3f, 0}, {0.3f, 0.23f}, {0.42f, 0.17f}, {0.42f, 0}}, vec4(0.95f, 0.95f, 0.95f, 1), 14));
    eng::mat4 upright = glm::mat4_cast(glm::angleAxis(PI / 2, vec3(0, 0, 1)));
    for (std::size_t i = 0; i < line->size(); i += 6) {
        vec3 p = (*line)[i];
        if (std::abs(p.z) <= STRAIGHT / 2) continue;
        vec3 dir = glm::normalize((*line)[(i + 1) % line->size()] - p);
        vec3 side = glm::normalize(glm::cross(vec3(0, 1, 0), dir));
        cones.Append(cone, glm::translate(eng::mat4(1), p + side * (hw + 2.0f) + vec3(0, 0.5f, 0)) * upright);
    }
    MeshData tree = sh::Cylinder(0.35f, 3.0f, vec4(0.45f, 0.3f, 0.18f, 1), 10);
    tree = [&] {
        MeshData t;
        t.Append(tree, glm::translate(eng::mat4(1), vec3(0, 1.5f, 0)) * upright);
        t.Append(sh::Lathe({{0, 0}, {0, 2.2f}, {1.5f, 2.0f}, {3.5f, 0.8f}, {4.2f, 0}},
                           vec4(0.22f, 0.5f, 0.22f, 1), 12),
                 glm::translate(eng::mat4(1), vec3(0, 2.6f, 0)) * upright);
        return t;
    }();
    for (int k = 0; k < 40; ++k) {
        float a = 2 * PI * k / 40;
        float r = 1.0f + 0.08f * std::sin(k * 2.7f);
        vec3 p{std::cos(a) * (RADIUS + 60) * r, 0.5f, std::sin(a) * (STRAIGHT / 2 + RADIUS + 60) * r};
        trees.Append(tree, p);
        if (k % 3 == 0) trees.Append(tree, vec3(p.x * 0.3f, 0.5f, p.z * 0.55f));  // a few in the infield
    }
    MeshData post = sh::RoundedBox({0.15f, 1.0f, 0.15f}, 0.03f, vec4(0.6f, 0.45f, 0.3f, 1), 1);
    for (std::size_t i = 0; i < line->size(); i += 2) {
        vec3 p = (*line)[i];
        vec3 dir = glm::normalize((*line)[(i + 1) % line->size()] - p);
        vec3 side = glm::normalize(glm::cross(vec3(0, 1, 0), dir));
        vec3 at = p + side * (hw + 12.0f) + vec3(0, 1.0f, 0);
        fences.Append(post, at);
        vec3 next =
            (*line)[(i + 2) % line->size()] +
            glm::normalize(glm::cross(vec3(0, 1, 0), glm::normalize((*line)[(i + 3) % line->size()] -
                                                                    (*line)[(i + 2) % line->size()]))) *
                (hw + 12.0f) +
            vec3(0, 1.0f, 0);
        fences.Append(sh::Tube({at + vec3(0, 0.25f, 0), next + vec3(0, 0.25f, 0)}, 0.05f,
                               vec4(0.7f, 0.55f, 0.38f, 1), 6));
    }
    meshes->push_back({"Cones", Keep(std::move(cones))});
    meshes->push_back({"Trees", Keep(std::move(trees))});
    meshes->push_back({"Fences", Keep(std::move(fences))});
    return std::make_shared<const eng::Template>("TestWorld", [line, meshes] {
        auto* root = eng::GameObject::Create("TestWorld");
        auto material = eng::Material::Create("_X/Vertex Color", "TrackVertexColor");
        material->SetColor(vec4(1));
        for (auto& [name, mesh] : *meshes) {
            auto* go = MakeMeshObject(name, mesh, material, root->transform());
            // The wheels roll on the road's height all over the field: the road lies flat on it.
            if (name == "Ground") {
                auto* ground = go->AddComponent<eng::BoxCollider>();
                ground->SetSize({GROUND_WIDTH, 1, GROUND_LENGTH});
                ground->SetCenter({0, 0.02f, 0});
            }
        }
        // The car starts on the first straight, facing along the loop.
        auto* pivot = eng::GameObject::Create("CarPivot", root->transform());
        pivot->transform()->SetLocalPosition((*line)[2] + vec3(0, 0.53f, 0));  // on the road
        pivot->transform()->SetLocalRotation(eng::LookRotation(glm::normalize((*line)[3] - (*line)[2])));
        auto* sun = eng::GameObject::Create("Sun", root->transform());
        sun->transform()->SetRotation(eng::Euler(55, -30, 0));
        sun->AddComponent<eng::Light>();
        // Unseen walls round the field's edge keep a car that leaves the road from falling off the world.
        const vec3 half{RADIUS + 130, 0, STRAIGHT / 2 + RADIUS + 130};
        for (int side = 0; side < 4; ++side) {
            auto* wall = eng::GameObject::Create("EdgeWall", root->transform());
            const bool alongX = side < 2;
            const float sign = side % 2 == 0 ? 1.0f : -1.0f;
            wall->transform()->SetLocalPosition(alongX ? vec3(0, 1.5f, sign * half.z)
                                                       : vec3(sign * half.x, 1.5f, 0));
            wall->AddComponent<eng::BoxCollider>()->SetSize(alongX ? vec3(half.x * 2, 3, 1)
                                                                   : vec3(1, 3, half.z * 2));
        }
        root->AddComponent<Gameplay::TestWorldConfig>()->carPivot = pivot;
        return root;
    });
}

}  // namespace content
