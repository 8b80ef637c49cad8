/*
 * Builds the part replacement screen, the analysis results screen and the row that the results
 * list repeats, as trees of UI objects made in code. A builder starts from a root without a
 * parent, adds the component through which the game logic reaches the layout, and fills that
 * component's pointers while it makes the children. Texts come from translation components or
 * start empty. The function at the end stores the builders under resource paths, and the results
 * screen finds its row template through such a path.
 */
#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiNode.h"
#include "game/localization/TranslateText.h"
#include "game/screens/workshop/AnalysisResultsState.h"
#include "game/screens/workshop/ReplacePartState.h"

namespace content::ui {

namespace {
using Common::Localization::TranslateText;

eng::GameObject* ReplacePartScreen() {
    auto* root = Node(nullptr, "ReplacePartScreen");
    Fill(root);
    auto* c = root->AddComponent<ReplacePartStateConnector>();
    auto* window = Node(root->transform(), "Window");
    Place(window, {0.5f, 0.45f}, {1000, 620});
    Panel(window, palette::kPanel);
    auto* w = window->transform();

    // The picture spans 40 to 340 from the window's left edge and the text column starts at 370,
    // so a picture more than 30 wider would run into the name.
    auto* image = Node(w, "partImage");
    Place(image, {0, 1}, {300, 300}, {40, -40}, {0, 1});
    c->partImage = Panel(image, {1, 1, 1, 1}, false);
    c->partImage->preserveAspect = true;
    c->partImage->raycastTarget = false;
    auto* name = Node(w, "partName");
    Place(name, {0, 1}, {600, 100}, {370, -50}, {0, 1});
    c->partName = Label(name, "", 56, palette::kText, eng::TextAnchor::MiddleLeft);
    auto* info = Node(w, "deliveryInfo");
    Place(info, {0, 1}, {600, 80}, {370, -170}, {0, 1});
    c->deliveryInfo = Label(info, "", 40, {0.3f, 0.3f, 0.3f, 1}, eng::TextAnchor::MiddleLeft);
    info->AddComponent<TranslateText>("replace.delivery.details", "x{0} (交货时间 {1})");

    // The whole catalogue, with this part marked: to compare it with the other variants of its slot.
    auto* shop = Node(w, "shopButton");
    Place(shop, {0, 1}, {320, 110}, {370, -280}, {0, 1});
    c->shopButton = MakeButton(shop, "零件商店", palette::kSecondary, 40);
    // The plain-string button puts its caption in a child named "Text", and the translation is
    // attached to that child here. The result of Find is used unchecked, so the child's name has
    // to stay.
    shop->transform()->Find("Text")->gameObject()->AddComponent<TranslateText>("replace.shop", "零件商店");

    auto* order = Node(w, "orderButton");
    // The three bottom buttons share the 1000 width: this one covers 40 to 330, the middle one 340
    // to 660 and the right one 670 to 960. With gaps of only 10, none can grow alone.
    Place(order, {0, 0}, {290, 130}, {40, 40}, {0, 0});
    c->orderButton = MakeButton(order, Words{"shop.order", "订购"}, palette::kMain, 46);
    auto* instant = Node(w, "getInstantlyButton");
    Place(instant, {0.5f, 0}, {320, 130}, {0, 40}, {0.5f, 0});
    c->getInstantlyButton = MakeButton(instant, "", palette::kSecondary, 38);
    // MakeButton makes no caption child for an empty string, so the caption is built here by hand:
    // the connector needs the TranslateText itself, whose pattern has a {0} to fill.
    auto* instantText = Node(instant->transform(), "Text");
    Fill(instantText, 10, 6, 10, 6);
    Label(instantText, "", 36);
    c->getInstantlyText =
        instantText->AddComponent<TranslateText>("replace.get.instantly", "现在获取! (${0})");
    auto* use = Node(w, "useButton");
    Place(use, {1, 0}, {290, 130}, {-40, 40}, {1, 0});
    c->useButton = MakeButton(use, Words{"replace.use", "安装"}, palette::kHighlight, 46);
    // Must follow MakeButton, which adds the Image. The colour moves from the tint into the
    // picture, and the tint becomes white.
    BakeColor(use->GetComponent<eng::Image>(), palette::kHighlight);
    return root;
}

eng::GameObject* AnalysisItemTemplate() {
    auto* root = Node(nullptr, "AnalysisItem");
    Rect(root)->SetSizeDelta({900, 120});
    root->AddComponent<eng::LayoutElement>()->preferredHeight = 120;
    Panel(root, {1, 1, 1, 0.9f})->raycastTarget = false;
    auto* item = root->AddComponent<GameUI::AnalysisItem>();
    auto* icon = Node(root->transform(), "icon");
    Place(icon, {0, 0.5f}, {104, 104}, {16, 0}, {0, 0.5f});
    item->icon = Panel(icon, {1, 1, 1, 1}, false);
    item->icon->preserveAspect = true;
    item->icon->raycastTarget = false;
    auto* part = Node(root->transform(), "part");
    Place(part, {0, 0.5f}, {560, 80}, {140, 0}, {0, 0.5f});
    item->part = Label(part, "", 44, palette::kText, eng::TextAnchor::MiddleLeft);
    auto* percentage = Node(root->transform(), "fixPercentage");
    Place(percentage, {1, 0.5f}, {200, 90}, {-24, 0}, {1, 0.5f});
    // Black backing: the red health figure reads at 4.5:1 only on black; yellow and green read easily.
    Panel(percentage, {0, 0, 0, 1})->raycastTarget = false;
    // The figure gets its own child because the box already carries the Image of its backing.
    auto* value = Node(percentage->transform(), "Value");
    Fill(value);
    item->fixPercentage = Label(value, "", 48, {1, 1, 0, 1});
    return root;
}

eng::GameObject* AnalysisResultsScreen() {
    auto* root = Node(nullptr, "AnalysisResultsScreen");
    Fill(root);
    auto* c = root->AddComponent<AnalysisResultsStateConnector>();
    auto* title = Node(root->transform(), "Title");
    Place(title, {0.5f, 1}, {900, 90}, {0, -130}, {0.5f, 1});
    Label(title, Words{"analysis.title", "分析结果"}, 58, palette::kLightText);
    // The list's inner object exists only once Build has run. The callback writes this local by
    // reference, so it has to run before Build returns, and the "Viewport" and "Content" names
    // must match those ScrollList gives.
    eng::Transform* content = nullptr;
    eng::ui::ScrollList("analysisList", {}, 12, 10)
        .Anchor({0.5f, 0}, {0.5f, 1})
        .Insets(-480, 40, -480, 240)
        .Then(
            [&content](eng::GameObject& go) { content = go.transform()->Find("Viewport")->Find("Content"); })
        .Build(root->transform());
    c->analysisParent = content;
    // The path must match the one in the registration below, and the row has to be registered
    // before this builder runs.
    c->analysisItem = eng::Resources::Load<eng::Template>("UI/AnalysisItem");
    return root;
}
}  // namespace

void RegisterReplaceAndResultsLayouts() {
    RegisterTemplate("UI/ReplacePart", ReplacePartScreen);
    RegisterTemplate("UI/AnalysisItem", AnalysisItemTemplate);
    RegisterTemplate("UI/AnalysisResults", AnalysisResultsScreen);
}

}  // namespace content::ui
