#include "content/ui/CrosspromoLayout.h"

#include "content/ui/UiKit.h"
#include "engine/ui/Animator.h"
#include "game/crosspromo/CrosspromoIconCreator.h"
#include "game/crosspromo/CrosspromoIconDragger.h"
#include "game/crosspromo/SimpleIconSiblingAligner.h"

namespace content::ui {

namespace {
// A rounded card holding the campaign's picture with a ribbon for the header along its bottom, and a
// small close button on the upper-right corner, all inside the icon's square so that fitting the square
// on screen fits everything. The creator scales the whole icon to its on-screen side.
eng::GameObject* CrosspromoIcon() {
    auto* root = Node(nullptr, "CrosspromoIcon");
    Rect(root)->SetSizeDelta({200, 200});
    Rect(root)->SetPivot({0.5f, 0.5f});
    root->AddComponent<KorCommon::Crosspromo::CrosspromoIconDragger>();
    root->AddComponent<KorCommon::Crosspromo::SimpleIconSiblingAligner>();
    auto* animator = root->AddComponent<eng::Animator>();
    // Held: pressed in a little. Open: a short bounce before the link opens.
    animator->AddBool("hold", {.scale = eng::vec3(0.92f, 0.92f, 1)}, {.scale = eng::vec3(1)}, 0.12f);
    animator->AddTrigger("open", {{0.0f, {.scale = eng::vec3(1)}},
                                  {0.15f, {.scale = eng::vec3(1.15f, 1.15f, 1)}},
                                  {0.35f, {.scale = eng::vec3(0.95f, 0.95f, 1)}},
                                  {0.5f, {.scale = eng::vec3(1)}}});

    // The first child: presses beyond its upper-right corner belong to the close button.
    auto* frame = Node(root->transform(), "Frame");
    Fill(frame);
    Panel(frame, palette::kPanel);
    auto* picture = Node(frame->transform(), "Icon");
    Fill(picture, 10, 52, 10, 10);
    Panel(picture, eng::vec4(1), false)->preserveAspect = true;  // campaign pictures are not all square

    auto* ribbon = Node(root->transform(), "Ribbon");
    Rect(ribbon)->SetAnchors({0, 0}, {1, 0});
    Rect(ribbon)->SetPivot({0.5f, 0});
    Rect(ribbon)->SetSizeDelta({-12, 40});
    Rect(ribbon)->SetAnchoredPosition({0, 6});
    Panel(ribbon, palette::kHighlight);
    auto* header = Node(ribbon->transform(), "Header");
    Fill(header, 6, 2, 6, 2);
    Label(header, "", 22, palette::kText);

    auto* close = Node(root->transform(), "closeButton");
    Place(close, {1, 1}, {48, 48}, {-4, -4}, {1, 1});
    MakeButton(close, "×", palette::kBadStrong, 34, palette::kLightText);
    return root;
}
}  // namespace

void RegisterCrosspromoLayout() {
    RegisterTemplate(KorCommon::Crosspromo::CrosspromoIconCreator::ICON_TEMPLATE, CrosspromoIcon);
}

}  // namespace content::ui
