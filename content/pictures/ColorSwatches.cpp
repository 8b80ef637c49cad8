/*
 * Pairs each paint of a car with a picture that is drawn on first request and shared by later
 * ones.
 */
#include "content/pictures/ColorSwatches.h"

#include <map>

#include "content/pictures/Canvas2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace content {

using eng::vec2;
using eng::vec4;

namespace {
// A side view in the car's colour: body, cabin with a window, two wheels.
std::shared_ptr<eng::Texture2D> Swatch(const std::string& shape, eng::vec3 color) {
    // Painted back to front, with the car facing right: body, cabin, window, then wheels and
    // headlamp. The cabin starts at y 38, two pixels below the body's top at 40, so that no gap
    // shows between them.
    Canvas2D c(128, 72);
    vec4 paint(color, 1), dark(0.12f, 0.12f, 0.13f, 1), glass(0.2f, 0.26f, 0.34f, 1);
    bool pickup = shape == "pickup", hatch = shape == "hatchback";
    c.RoundedRect({8, 18}, {120, 40}, 8, paint);
    if (pickup) {
        c.Polygon({{58, 38}, {92, 38}, {88, 60}, {64, 60}}, paint);
        c.Polygon({{64, 40}, {88, 40}, {85, 56}, {67, 56}}, glass);
    } else {
        // A hatchback's cabin reaches further back, from x 16 at its foot to 22 at the roof,
        // against 30 and 44 for every other shape but the pickup.
        float rear = hatch ? 16 : 30;
        c.Polygon({{rear, 38}, {96, 38}, {82, 60}, {rear + (hatch ? 6 : 14), 60}}, paint);
        c.Polygon({{rear + 5, 40}, {90, 40}, {79, 56}, {rear + (hatch ? 9 : 17), 56}}, glass);
    }
    for (float x : {32.0f, 98.0f}) {
        c.Circle({x, 18}, 12, dark);
        c.Circle({x, 18}, 6, vec4(0.75f, 0.76f, 0.78f, 1));
    }
    c.RoundedRect({112, 28}, {120, 33}, 2, vec4(1, 0.95f, 0.7f, 1));
    return c.ToTexture();
}
}  // namespace

std::vector<Gameplay::CarColorVariation> MakeColorVariations(const CarData& car) {
    // One picture per car and colour for the whole run.
    static std::map<std::string, std::shared_ptr<eng::Sprite>> made;
    std::vector<Gameplay::CarColorVariation> out;
    for (auto& paint : car.colors) {
        std::string name = "Cars/" + car.name + "/" + paint.name;
        // A new key inserts an empty sprite, filled just below. The key holds names and not the
        // colour, so a car and paint name seen before brings back the first picture even if the
        // colour differs.
        auto& sprite = made[name];
        if (!sprite) sprite = eng::Sprite::Create(Swatch(car.shape, paint.color));
        Gameplay::CarColorVariation variation;
        variation.color = vec4(paint.color, 1);
        variation.materialToChange = car.paintMaterial;
        variation.icon = {name, sprite};
        out.push_back(std::move(variation));
    }
    return out;
}

}  // namespace content
