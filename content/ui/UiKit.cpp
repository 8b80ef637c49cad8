/*
 * Makes the basic pieces that the layouts are built from: objects with a rectangle, rounded
 * panels, labels, buttons and registered templates. Panels share one white rounded picture, made
 * on first use and tinted per image, while baked colours get a picture each from a cache. Buttons
 * are put together from a panel and a label, so a change to either shows in them too.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/localization/TranslateText.h"

namespace content::ui {

namespace {
// A rounded rectangle with soft edges in a colour, 9-sliced so that it stretches to any panel.
std::shared_ptr<eng::Sprite> MakeRoundedSprite(eng::vec4 color) {
    constexpr int size = 64, radius = 24;
    auto tex = eng::Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Clamping the pixel's centre to the inner square from 24 to 40 gives the nearest
            // point from which the radius is measured. Pixel (0, 0) is 33.2 away and gets alpha 0,
            // while pixel (0, 32) on the straight side is 23.5 away and gets alpha 1.
            float cx = std::clamp(static_cast<float>(x) + 0.5f, float(radius), float(size - radius));
            float cy = std::clamp(static_cast<float>(y) + 0.5f, float(radius), float(size - radius));
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            tex->SetPixel(x, y, {color.r, color.g, color.b, color.a * alpha});
        }
    tex->Apply();
    // The slice borders equal the radius, so the corners keep their shape and the 16 pixels
    // between them stretch.
    return eng::Sprite::Create(tex, eng::Rect(0, 0, size, size), {0.5f, 0.5f}, 100.0f,
                               eng::vec4(radius, radius, radius, radius));
}

std::shared_ptr<const eng::Sprite> RoundedSprite() {
    static std::shared_ptr<eng::Sprite> sprite = MakeRoundedSprite({1, 1, 1, 1});
    return sprite;
}
}  // namespace

eng::GameObject* Node(eng::Transform* parent, std::string name) {
    // Created with a RectTransform, which Rect and the placing functions rely on. A null parent
    // makes a root, as the screen builders do.
    return eng::GameObject::Create<eng::RectTransform>(std::move(name), parent);
}

eng::RectTransform* Rect(eng::GameObject* go) {
    return go->transformAs<eng::RectTransform>();
}

void Place(eng::GameObject* go, eng::vec2 anchor, eng::vec2 size, eng::vec2 position, eng::vec2 pivot) {
    auto* rt = Rect(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

void Fill(eng::GameObject* go, float left, float bottom, float right, float top) {
    Rect(go)->Stretch(left, bottom, right, top);
}

eng::Image* Panel(eng::GameObject* go, eng::vec4 color, bool rounded) {
    auto* image = go->AddComponent<eng::Image>();
    image->color = color;
    if (rounded) {
        image->SetSprite(RoundedSprite());
        image->type = eng::Image::Type::Sliced;
    }
    return image;
}

void BakeColor(eng::Image* image, eng::vec4 color) {
    // One picture per colour for the whole run; layouts ask for the same few palette colours.
    static std::map<std::array<float, 4>, std::shared_ptr<eng::Sprite>> sprites;
    // A missing key gives an empty pointer, which the next line fills. Keys are exact floats, so a
    // colour that differs slightly gets a picture of its own.
    auto& sprite = sprites[{color.r, color.g, color.b, color.a}];
    if (!sprite) sprite = MakeRoundedSprite(color);
    image->SetSprite(sprite);
    image->type = eng::Image::Type::Sliced;
    image->color = {1, 1, 1, 1};
}

eng::Text* Label(eng::GameObject* go, const std::string& text, int size, eng::vec4 color,
                 eng::TextAnchor alignment) {
    auto* label = go->AddComponent<eng::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    // The cast drops the fraction: size 26 may shrink to 15, since 26 times 0.6 is 15.6.
    label->FitWithin(static_cast<int>(static_cast<float>(size) * SMALLEST_TEXT_SHARE));
    return label;
}

eng::Text* Label(eng::GameObject* go, Words words, int size, eng::vec4 color, eng::TextAnchor alignment) {
    auto* label = Label(go, std::string(), size, color, alignment);
    go->AddComponent<Common::Localization::TranslateText>(words.key, words.text);
    return label;
}

eng::Button* MakeButton(eng::GameObject* go, const std::string& caption, eng::vec4 color, int fontSize,
                        eng::vec4 textColor) {
    auto* image = Panel(go, color);
    auto* button = go->AddComponent<eng::Button>();
    button->SetTargetGraphic(image);
    // An empty caption makes no child, which lets the Words version and some layouts add their own
    // "Text" without ending up with two.
    if (!caption.empty()) {
        auto* text = Node(go->transform(), "Text");
        Fill(text, 12, 6, 12, 6);
        Label(text, caption, fontSize, textColor);
    }
    return button;
}

eng::Button* MakeButton(eng::GameObject* go, Words caption, eng::vec4 color, int fontSize,
                        eng::vec4 textColor) {
    auto* button = MakeButton(go, std::string(), color, fontSize, textColor);
    auto* text = Node(go->transform(), "Text");
    Fill(text, 12, 6, 12, 6);
    Label(text, caption, fontSize, textColor);
    return button;
}

void RegisterTemplate(const std::string& path, eng::Template::Builder builder) {
    eng::Resources::RegisterValue<eng::Template>(path,
                                                 std::make_shared<eng::Template>(path, std::move(builder)));
}

}  // namespace content::ui
