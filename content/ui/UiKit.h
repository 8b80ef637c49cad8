#pragma once
// The game's authored UI look: palette, rounded panels, labels and buttons, used by every layout.
// Sizes are reference pixels of the 1280 x 1024 canvas.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

namespace palette {
inline const eng::vec4 kMain{0.458f, 0.812f, 0.855f, 1};
inline const eng::vec4 kSecondary{0.761f, 0.635f, 0.537f, 1};
inline const eng::vec4 kHighlight{0.82f, 0.855f, 0.506f, 1};
inline const eng::vec4 kText{0.134f, 0.134f, 0.134f, 1};
inline const eng::vec4 kLightText{0.98f, 0.98f, 0.96f, 1};
inline const eng::vec4 kBad{0.86f, 0.3f, 0.27f, 1};
inline const eng::vec4 kGood{0.36f, 0.72f, 0.36f, 1};
inline const eng::vec4 kPanel{0.97f, 0.95f, 0.91f, 1};
inline const eng::vec4 kShade{0.05f, 0.07f, 0.09f, 0.55f};
// Text must read at a contrast of 4.5:1 or more against what it sits on. The teal wall behind the
// menus is dark enough for light titles; the strong green and red carry light text and read on a
// light panel; the veil is the shade a light text needs over a picture or the 3D view.
inline const eng::vec4 kBackdrop{0.2f, 0.45f, 0.5f, 1};
inline const eng::vec4 kGoodStrong{0.16f, 0.45f, 0.18f, 1};
inline const eng::vec4 kBadStrong{0.72f, 0.18f, 0.16f, 1};
inline const eng::vec4 kVeil{0.05f, 0.07f, 0.09f, 0.75f};
}  // namespace palette

// A text the player reads: its translation key and its Chinese default, shown through a TranslateText.
struct Words {
    const char* key;
    const char* text;
};

// Labels shrink to fit their box, down to this share of their size, before a text is cut.
inline constexpr float SMALLEST_TEXT_SHARE = 0.6f;

// A UI object under a parent, anchored (lo..hi fractions of the parent) with insets/size in pixels.
eng::GameObject* Node(eng::Transform* parent, std::string name);
eng::RectTransform* Rect(eng::GameObject* go);
// Anchored at a point of the parent with a fixed size; position relative to that anchor.
void Place(eng::GameObject* go, eng::vec2 anchor, eng::vec2 size, eng::vec2 position = {0, 0},
           eng::vec2 pivot = {0.5f, 0.5f});
void Fill(eng::GameObject* go, float left = 0, float bottom = 0, float right = 0, float top = 0);

// A rounded panel (9-sliced) in a colour.
eng::Image* Panel(eng::GameObject* go, eng::vec4 color, bool rounded = true);
// The same with the colour in the picture and a white image colour, for a button whose code tints it
// white when enabled and grey when not: the button keeps its own colour when enabled.
void BakeColor(eng::Image* image, eng::vec4 color);
// A label whose text the code sets (a number, a name looked up by the screen).
eng::Text* Label(eng::GameObject* go, const std::string& text, int size, eng::vec4 color = palette::kText,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// A label showing translated words.
eng::Text* Label(eng::GameObject* go, Words words, int size, eng::vec4 color = palette::kText,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// A rounded button with a centred caption; the caption object is named "Text".
eng::Button* MakeButton(eng::GameObject* go, const std::string& caption, eng::vec4 color, int fontSize = 40,
                        eng::vec4 textColor = palette::kText);
eng::Button* MakeButton(eng::GameObject* go, Words caption, eng::vec4 color, int fontSize = 40,
                        eng::vec4 textColor = palette::kText);

// Registers a template builder as the resource at `path` ("UI/TopBar").
void RegisterTemplate(const std::string& path, eng::Template::Builder builder);

}  // namespace content::ui
