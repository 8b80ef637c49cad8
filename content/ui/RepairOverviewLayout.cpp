#include <string>

#include "content/ui/UiKit.h"
#include "content/ui/WorkshopLayout.h"
#include "engine/ui/Image.h"
#include "game/localization/TranslateText.h"
#include "game/screens/workshop/RepairCarOverviewState.h"

namespace content::ui {

using Common::Localization::TranslateText;

namespace {
eng::Button* PartButton(eng::Transform* parent, const char* name, const char* caption, float x) {
    auto* go = Node(parent, name);
    Place(go, {0.5f, 0}, {230, 130}, {x, 40}, {0.5f, 0});
    return MakeButton(go, caption, palette::kHighlight, 44);
}

eng::GameObject* RepairCarOverview() {
    auto* root = Node(nullptr, "RepairCarOverview");
    Fill(root);
    auto* c = root->AddComponent<RepairCarOverviewStateConnector>();

    // The drag area lies under every button: a finger that misses the buttons turns the camera.
    auto* drag = Node(root->transform(), "dragButton");
    Fill(drag);
    drag->AddComponent<eng::Image>()->color = eng::vec4(1, 1, 1, 0);
    c->dragButton = drag->AddComponent<Gameplay::WorkshopDragArea>();

    auto* tutorial = Node(root->transform(), "tutorialText");
    Rect(tutorial)->SetAnchors({0.15f, 1}, {0.85f, 1});
    Rect(tutorial)->SetPivot({0.5f, 1});
    Rect(tutorial)->SetSizeDelta({0, 80});
    Rect(tutorial)->SetAnchoredPosition({0, -150});
    c->tutorialText = Label(tutorial, "", 40, palette::kLightText);

    auto* panel = Node(root->transform(), "partDataPanel");
    Place(panel, {0.5f, 0}, {640, 100}, {0, 185}, {0.5f, 0});
    Panel(panel, palette::kPanel);
    auto* state = Node(panel->transform(), "partState");
    Fill(state, 16, 6, 16, 6);
    c->partState = Label(state, "", 48, palette::kText);
    c->partDataPanel = panel;

    auto* warning = Node(root->transform(), "warningText");
    Rect(warning)->SetAnchors({0.1f, 0.5f}, {0.9f, 0.5f});
    Rect(warning)->SetSizeDelta({0, 90});
    c->warningText = Label(warning, "", 52, palette::kBad);

    c->analizeElementButton = PartButton(root->transform(), "analizeElementButton", "分析", -375);
    c->unmountButton = PartButton(root->transform(), "unmountButton", "卸载", -125);
    c->unmountButton->transform()->Find("Text")->gameObject()->AddComponent<TranslateText>("fix.part.unmount",
                                                                                           "卸载");
    c->fixButton = PartButton(root->transform(), "fixButton", "修理", 125);
    c->replaceButton = PartButton(root->transform(), "replaceButton", "更换", 375);

    auto* analize = Node(root->transform(), "analizeButton");
    Place(analize, {1, 0}, {250, 130}, {-30, 40}, {1, 0});
    c->analizeButton = MakeButton(analize, "整车分析", palette::kMain, 42);

    auto* details = Node(root->transform(), "jobDetailsButton");
    Place(details, {0, 0}, {250, 130}, {30, 40}, {0, 0});
    c->jobDetailsButton = MakeButton(details, "任务详情", palette::kSecondary, 42);
    return root;
}
}  // namespace

void RegisterRepairOverviewLayout() {
    RegisterTemplate("UI/RepairCarOverview", RepairCarOverview);
}

}  // namespace content::ui
