#include <string>

#include "content/ui/UiKit.h"
#include "content/ui/WorkshopLayout.h"
#include "engine/ui/Image.h"
#include "game/localization/TranslateText.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/ui/widgets/RaiseWhenNarrow.h"
#include "game/ui/widgets/TextPlate.h"

namespace content::ui {

using Common::Localization::TranslateText;

namespace {
eng::Button* PartButton(eng::Transform* parent, const char* name, Words caption, float x) {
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

    // The hint and the warning are drawn over the 3D view: each on a plate, drawn just before it, that
    // follows its text.
    auto plated = [&](const char* plateName, const char* textName, eng::vec2 anchor, float y, int size,
                      eng::vec4 color) {
        auto* plateGo = Node(root->transform(), plateName);
        Place(plateGo, anchor, {900, 80}, {0, y}, {0.5f, 0.5f});
        auto* plate = plateGo->AddComponent<GameUI::TextPlate>();
        plate->plate = Panel(plateGo, {palette::kVeil.r, palette::kVeil.g, palette::kVeil.b, 0});
        plate->plate->raycastTarget = false;
        auto* textGo = Node(root->transform(), textName);
        Rect(textGo)->SetAnchors({0.15f, anchor.y}, {0.85f, anchor.y});
        Rect(textGo)->SetSizeDelta({0, 80});
        Rect(textGo)->SetAnchoredPosition({0, y});
        plate->text = Label(textGo, "", size, color);
        return plate;
    };
    c->tutorialText = plated("tutorialPlate", "tutorialText", {0.5f, 1}, -190, 40, palette::kLightText)->text;

    auto* panel = Node(root->transform(), "partDataPanel");
    Place(panel, {0.5f, 0}, {640, 100}, {0, 185}, {0.5f, 0});
    // Dark, so that the health figure reads in its condition colour (red, yellow, green).
    Panel(panel, {0.12f, 0.14f, 0.16f, 0.92f});
    auto* state = Node(panel->transform(), "partState");
    Fill(state, 16, 6, 16, 6);
    c->partState = Label(state, "", 48, palette::kLightText);
    c->partDataPanel = panel;

    // A light red on a nearly opaque plate: 5.7:1 even with a white wall behind it.
    auto* warning = plated("warningPlate", "warningText", {0.5f, 0.5f}, 0, 52, {1, 0.45f, 0.4f, 1});
    warning->opacity = 0.9f;
    c->warningText = warning->text;

    c->analizeElementButton =
        PartButton(root->transform(), "analizeElementButton", Words{"gameplay.analyse", "分析"}, -375);
    c->unmountButton =
        PartButton(root->transform(), "unmountButton", Words{"fix.part.unmount", "卸载"}, -125);
    c->fixButton = PartButton(root->transform(), "fixButton", Words{"gameplay.fix", "修理"}, 125);
    c->replaceButton = PartButton(root->transform(), "replaceButton", Words{"gameplay.replace", "更换"}, 375);

    auto* analize = Node(root->transform(), "analizeButton");
    Place(analize, {1, 0}, {250, 130}, {-30, 40}, {1, 0});
    c->analizeButton = MakeButton(analize, Words{"gameplay.caranalysis", "整车分析"}, palette::kMain, 42);

    // Hides the condition colours in the view (and shows them again).
    auto* tint = Node(root->transform(), "tintToggleButton");
    Place(tint, {1, 0}, {200, 96}, {-30, 190}, {1, 0});
    c->tintToggleButton = MakeButton(tint, "隐藏颜色", palette::kMain, 34);
    c->tintToggleButton->transform()->Find("Text")->gameObject()->AddComponent<TranslateText>(
        "gameplay.tint.hide", "隐藏颜色");

    auto* details = Node(root->transform(), "jobDetailsButton");
    Place(details, {0, 0}, {250, 130}, {30, 40}, {0, 0});
    c->jobDetailsButton =
        MakeButton(details, Words{"gameplay.jobdetails", "任务详情"}, palette::kSecondary, 42);

    // The part row spans 980 units between the two 250-unit corner buttons (30 from each edge), with
    // 20 to spare on each side; on a narrower screen it, the part's panel and the tint toggle go up a
    // button's height.
    auto* narrow = root->AddComponent<GameUI::RaiseWhenNarrow>();
    narrow->minWidth = 2 * (30 + 250 + 20) + 980;
    narrow->raiseBy = 130 + 20;
    for (eng::Button* b :
         {c->analizeElementButton.Get(), c->unmountButton.Get(), c->fixButton.Get(), c->replaceButton.Get()})
        narrow->Add(Rect(b->gameObject()));
    narrow->Add(Rect(panel));
    narrow->Add(Rect(tint));  // it stands above the whole-car button, where the raised row now reaches
    return root;
}
}  // namespace

void RegisterRepairOverviewLayout() {
    RegisterTemplate("UI/RepairCarOverview", RepairCarOverview);
}

}  // namespace content::ui
