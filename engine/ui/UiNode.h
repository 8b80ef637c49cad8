#pragma once
// A concise way to write UI layouts in code: a value tree of nodes, each a named element with its
// placement, its components and its children, built into real objects in one call. One readable block
// per screen:
//
//   using namespace eng::ui;
//   GameObject* root = UiNode("ChooseJob").Stretch()
//       .Child(UiNode("title").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos(0, -40).Size(800, 90)
//                  .Label("选择工作", 56, FONT, TextAnchor::MiddleCenter))
//       .Child(UiNode("backButton").Anchor({0, 1}).Pivot({0, 1}).Pos(20, -20).Size(120, 120)
//                  .Panel(MAIN, roundSprite).Button().Ref(backButton))
//       .Build(canvasTransform);
//
// Names matter: connectors find their controls by name, and automation taps them by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Sprite;
class Button;
class Text;

class UiNode {
public:
    explicit UiNode(std::string name);

    // Placement (parent units, reference pixels under a scaled canvas).
    UiNode& Anchor(vec2 both);
    UiNode& Anchor(vec2 min, vec2 max);
    UiNode& Pivot(vec2 pivot);
    UiNode& Pos(float x, float y);
    UiNode& Size(float width, float height);
    // Anchored to the whole parent, inset by left, bottom, right, top.
    UiNode& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    UiNode& Scale(float s);
    UiNode& Active(bool active);

    // Components.
    UiNode& Panel(vec4 color, std::shared_ptr<const Sprite> sprite = nullptr,
                  Image::Type type = Image::Type::Sliced);
    UiNode& Picture(std::shared_ptr<const Sprite> sprite, bool preserveAspect = true);
    UiNode& Label(std::string text, int fontSize, vec4 color = vec4(0.134f, 0.134f, 0.134f, 1),
                  TextAnchor alignment = TextAnchor::MiddleCenter, bool wrap = true);
    // A button on this element, tinting its image; the listener is optional.
    UiNode& Button(std::function<void()> onClick = {});
    UiNode& Group(float alpha = 1, bool interactable = true, bool blocksRaycasts = true);
    UiNode& NoRaycast();
    UiNode& Mask();
    UiNode& Vertical(float spacing = 0, float padding = 0, bool controlHeight = false);
    UiNode& Horizontal(float spacing = 0, float padding = 0, bool controlWidth = false);
    // Grows with its content along the axes asked for.
    UiNode& Fit(bool width, bool height);
    UiNode& Preferred(float width, float height);

    // Anything else, on the new object, before its children are built.
    UiNode& With(std::function<void(GameObject&)> step);
    // After the children are built (wiring references between them).
    UiNode& Then(std::function<void(GameObject&)> step);
    // Stores a component of the built object (or the object itself) for the caller.
    template <class T>
    UiNode& Ref(T*& out) {
        return Then([&out](GameObject& go) {
            if constexpr (std::is_same_v<T, GameObject>)
                out = &go;
            else
                out = go.GetComponent<T>();
        });
    }

    UiNode& Child(UiNode child);
    UiNode& Children(std::vector<UiNode> children);

    GameObject* Build(Transform* parent = nullptr) const;

private:
    GameObject* BuildInto(Transform* parent) const;
    std::string name;
    std::vector<std::function<void(GameObject&)>> steps;
    std::vector<std::function<void(GameObject&)>> after;
    std::vector<UiNode> children;
};

namespace ui {
// A canvas object "Canvas" scaled against 1280 × 1024 (expand, 100 reference pixels per unit) and the
// "EventSystem" object, as every screen's UI expects.
GameObject* CreateCanvas(const std::string& name = "Canvas");
// A vertical scrolling list: the node's element holds a masked "Viewport" whose "Content" grows with
// the items (each item its own height) laid out with the spacing.
UiNode ScrollList(std::string name, std::vector<UiNode> items, float spacing = 8, float padding = 8);
// A single- or multi-line input field with a placeholder.
UiNode TextInput(std::string name, std::string placeholder, int fontSize, bool multiLine = false,
                 int characterLimit = 0);
}  // namespace ui

}  // namespace eng
