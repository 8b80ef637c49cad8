/*
 * Builds a demo screen as one UiNode tree and then wires behaviour onto the finished objects. The
 * list rows are made first and moved into the tree; building the tree fills the local pointers
 * through Ref, and only then can the popup's animator and the click listeners be attached. Buttons
 * are looked up by path, so element names are part of the wiring and must change together with the
 * lookups. The scene callback makes a canvas and runs the same builder under it.
 */
#include "engine/ui/UiSample.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace eng {

namespace {
const vec4 MAIN{0.458f, 0.812f, 0.855f, 1};
const vec4 SECONDARY{0.761f, 0.635f, 0.537f, 1};
const vec4 HIGHLIGHT{0.82f, 0.855f, 0.506f, 1};
const vec4 FONT{0.134f, 0.134f, 0.134f, 1};

// A white rounded rectangle for 9-slicing: 64 × 64 pixels with 20-pixel corners.
std::shared_ptr<Sprite> Rounded() {
    // The texture is generated on the first call, and later calls share the same sprite.
    static std::shared_ptr<Sprite> sprite = [] {
        auto tex = Texture2D::Create(64, 64);
        const float r = 20;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // (cx, cy) is the point of the inner square 20..44 nearest to the pixel's centre,
                // so d measures roundness only near the corners. Alpha falls from 1 to 0 over the
                // last pixel before the radius: pixel (5, 5) lies about 20.5 from (20, 20) and is
                // clear, while (6, 6) lies about 19.1 away and gets about 0.9.
                float cx = std::clamp(x + 0.5f, r, 64 - r), cy = std::clamp(y + 0.5f, r, 64 - r);
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                tex->SetPixel(x, y, vec4(1, 1, 1, std::clamp(r - d, 0.0f, 1.0f)));
            }
        // Clamping keeps filtering at one edge from mixing in texels of the opposite edge.
        tex->SetWrapMode(TextureWrapMode::Clamp);
        tex->Apply();
        // The border equals the corner radius on all four sides, so slicing stretches only the
        // straight parts.
        return Sprite::Create(tex, Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 100, vec4(r));
    }();
    return sprite;
}

// Both loops in Build pick from this with i % 10, so the number of entries and that modulus must
// change together.
const char* PARTS[] = {"刹车盘", "火花塞", "电瓶",       "消声器", "车轮",
                       "散热器", "皮带",   "空气滤清器", "气缸盖", "尾管"};
}  // namespace

GameObject* UiSample::Build(Transform* canvas) {
    auto sprite = Rounded();
    // Stays null until the tree's final Build call, when Ref writes the label's component here.
    Text* status = nullptr;
    std::vector<UiNode> items;
    for (int i = 0; i < 50; ++i) {
        // The visible number counts from 1 but the element name from 0: i = 12 gives "item12",
        // showing PARTS[2] and "#13". The listener loop below composes the same text again, so the
        // two must agree.
        std::string name = std::string(PARTS[i % 10]) + " #" + std::to_string(i + 1);
        items.push_back(
            UiNode("item" + std::to_string(i))
                .Preferred(-1, 110)
                .Panel(i % 2 ? vec4(1) : vec4(0.96f, 0.95f, 0.92f, 1), sprite)
                .Child(UiNode("name").Stretch(30, 0, 260, 0).Label(name, 40, FONT, TextAnchor::MiddleLeft))
                .Child(UiNode("chooseButton")
                           .Anchor({1, 0.5f})
                           .Pivot({1, 0.5f})
                           .Pos(-20, 0)
                           .Size(220, 90)
                           .Panel(HIGHLIGHT, sprite)
                           .Button()
                           .Child(UiNode("label").Stretch().Label("选择 Pick", 34, FONT))));
    }
    GameObject* panel = nullptr;
    // The list takes the left 55% of the width and the controls the rest; 0.775 is the middle of
    // 0.55..1, which centres the button and popup in that column. The popup's group starts at
    // alpha 0 and ignores input, so it is hidden before the first click.
    GameObject* root =
        UiNode("UISample")
            .Stretch()
            .Panel(vec4(0.93f, 0.91f, 0.86f, 1), nullptr, Image::Type::Simple)
            .Child(UiNode("title")
                       .Anchor({0, 1}, {1, 1})
                       .Pivot({0.5f, 1})
                       .Pos(0, -20)
                       .Size(-60, 100)
                       .Label("界面示例 UI sample", 64, FONT))
            .Child(ui::ScrollList("list", std::move(items), 12, 12)
                       .Anchor({0, 0}, {0.55f, 1})
                       .Insets(30, 30, 0, 140)
                       .Panel(MAIN, sprite))
            .Child(ui::TextInput("nameField", "输入名字 Name", 40, false, 16, sprite)
                       .Anchor({0.55f, 1}, {1, 1})
                       .Pivot({0.5f, 1})
                       .Pos(0, -150)
                       .Size(-60, 100))
            .Child(ui::TextInput("noteField", "留言 Message…", 36, true, 200, sprite)
                       .Anchor({0.55f, 1}, {1, 1})
                       .Pivot({0.5f, 1})
                       .Pos(0, -280)
                       .Size(-60, 200))
            .Child(UiNode("status")
                       .Anchor({0.55f, 0}, {1, 0})
                       .Pivot({0.5f, 0})
                       .Pos(0, 200)
                       .Size(-60, 100)
                       .Label("点一个项目 Tap an item", 40, FONT)
                       .Ref(status))
            .Child(UiNode("openButton")
                       .Anchor({0.775f, 0})
                       .Pivot({0.5f, 0})
                       .Pos(0, 40)
                       .Size(360, 120)
                       .Panel(SECONDARY, sprite)
                       .Button()
                       .Child(UiNode("label").Stretch().Label("打开 Open", 44, vec4(1))))
            .Child(UiNode("popup")
                       .Anchor({0.775f, 0.4f})
                       .Size(440, 180)
                       .Panel(HIGHLIGHT, sprite)
                       .Group(0, false, false)
                       .Child(UiNode("label").Stretch(20, 20, 20, 20).Label("你好！Hello!", 48, FONT))
                       .Ref(panel))
            .Build(canvas);
    // The popup fades and rises in while "open" is true.
    auto* anim = panel->AddComponent<Animator>();
    // The first set of values belongs to true and the second to false; the false alpha of 0
    // matches the popup's starting group, so nothing jumps at the start.
    anim->AddBool("open", {.position = vec2(0, 30), .alpha = 1.0f}, {.position = vec2(0, 0), .alpha = 0.0f},
                  0.3f);
    auto* open = root->transform()->Find("openButton")->gameObject()->GetComponent<Button>();
    // Each click flips the flag, so the same button opens and closes the popup.
    open->onClick.Add([anim] { anim->SetBool("open", !anim->GetBool("open")); });
    // Listeners hold a handle, not the pointer: the label may be destroyed before a late click.
    Handle<Text> statusHandle(status);
    for (int i = 0; i < 50; ++i) {
        // "Viewport" and "Content" are the levels ScrollList puts between the list and its items.
        auto* item =
            root->transform()->Find("list/Viewport/Content/item" + std::to_string(i) + "/chooseButton");
        auto* b = item->gameObject()->GetComponent<Button>();
        std::string name = std::string(PARTS[i % 10]) + " #" + std::to_string(i + 1);
        // The name is captured by value because the loop's string is gone by the time of a click.
        b->onClick.Add([statusHandle, name] {
            if (auto* t = statusHandle.Get()) t->SetText("选择了 " + name);
        });
    }
    return root;
}

void UiSample::RegisterScene() {
    SceneManager::RegisterScene(SCENE, [](Scene) {
        GameObject* canvas = ui::CreateCanvas();
        // The canvas has to exist first, as the sample is built under its transform.
        Build(canvas->transform());
    });
}

}  // namespace eng
