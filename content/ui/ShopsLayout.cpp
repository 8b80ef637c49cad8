/*
 * Builds the parts shop, the tools shop, their list rows and the two order windows as trees of UI
 * objects. Small helpers make the recurring pieces (icons, badges, text lines, lists), and the
 * builders combine them and store the resulting pointers in the component that the game logic
 * works with. A row holds the looks of several states at once, such as buyable, locked or owned,
 * and the logic switches between them by activating objects. The shop screens take their row
 * templates from the resource table, so the paths there and in the registration at the end must
 * agree.
 */
#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/localization/TranslateText.h"
#include "game/screens/workshop/OrderPartState.h"
#include "game/screens/workshop/OrderToolState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/ToolsShopState.h"

namespace content::ui {

namespace {
using Common::Localization::TranslateText;

// The pivot is at the left edge, half way up, so the position gives the icon's left side and its
// vertical middle. With a top-left anchor, size 240 and position {40, -170}, the icon covers 50 to
// 290 below the parent's top.
eng::Image* Icon(eng::Transform* parent, const char* name, eng::vec2 anchor, eng::vec2 size, eng::vec2 at) {
    auto* go = Node(parent, name);
    Place(go, anchor, size, at, {0, 0.5f});
    auto* image = Panel(go, {1, 1, 1, 1}, false);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// A dark veil over a list row: the row's lock look. Light enough that the row's own dark text still
// reads at 6:1 through it: a locked item's name is what the player plans with.
eng::GameObject* Veil(eng::Transform* parent, const char* name) {
    auto* veil = Node(parent, name);
    Fill(veil);
    // Takes the shade's colour but not its alpha of 0.55, which would darken the row's text too
    // much. It ignores the pointer, so a press on a locked row still reaches the row's button.
    Panel(veil, {palette::kShade.r, palette::kShade.g, palette::kShade.b, 0.35f})->raycastTarget = false;
    return veil;
}

// The height is set twice: as the rect's own size, which counts where a screen places the rows
// itself, and as the preferred height, which a layout group reads. The panel stays a raycast
// target because it is what a press on the row hits.
eng::GameObject* Row(const char* name, float height) {
    auto* root = Node(nullptr, name);
    Rect(root)->SetSizeDelta({1100, height});
    root->AddComponent<eng::LayoutElement>()->preferredHeight = height;
    Panel(root, palette::kPanel);
    return root;
}

// A badge at a row's right edge (the buy button's face, a lock reason): a panel with a centred text.
eng::GameObject* Badge(eng::Transform* row, const char* name, float width, eng::vec4 color, Words text,
                       int fontSize, eng::vec4 textColor = palette::kText) {
    auto* badge = Node(row, name);
    // The pivot is on the right, so a wider badge grows to the left. In a row of 1100, a badge of
    // 200 covers 876 to 1076. Badges of one row share this spot, so the code that fills the row
    // should show one at a time.
    Place(badge, {1, 0.5f}, {width, 110}, {-24, 0}, {1, 0.5f});
    Panel(badge, color)->raycastTarget = false;
    auto* label = Node(badge->transform(), "Text");
    Fill(label);
    Label(label, text, fontSize, textColor);
    return badge;
}

// A text line of a list row whose "{0}" the screen fills.
eng::Text* RowLine(eng::Transform* row, const char* name, eng::vec2 anchor, eng::vec2 size, eng::vec2 at,
                   int fontSize, eng::vec4 color, eng::TextAnchor align, const char* key, const char* text) {
    auto* go = Node(row, name);
    // The pivot follows the anchor sideways: a line anchored left starts at its position, and one
    // anchored right ends there. The price line at -250 in a row of 1100 ends at 850, which leaves
    // 26 before a badge of 200.
    Place(go, anchor, size, at, {anchor.x, 0.5f});
    eng::Text* label = Label(go, "", fontSize, color, align);
    go->AddComponent<TranslateText>(key, text);
    return label;
}

// The mark of the part a job needs: a strong green frame round the row and a tag over its icon.
eng::GameObject* NeededMark(eng::Transform* row) {
    auto* mark = Node(row, "neededGO");
    Fill(mark);
    // Makes one bar of the frame from the two anchor corners it stretches between. The pivot is
    // set to the lower corner, which keeps the bar inside the row: the top bar has pivot y 1 and
    // hangs down, the right bar has pivot x 1 and extends to the left.
    auto edge = [&](const char* name, eng::vec2 lo, eng::vec2 hi) {
        auto* e = Node(mark->transform(), name);
        auto* rt = Rect(e);
        rt->SetAnchors(lo, hi);
        // The axis on which both anchors agree gets the thickness of 6, and the other gets no
        // extra over the stretched length. For "top", {0, 1} to {1, 1}, x differs and y agrees, so
        // the bar is as wide as the row and 6 high.
        rt->SetSizeDelta({lo.x == hi.x ? 6.0f : 0.0f, lo.y == hi.y ? 6.0f : 0.0f});
        rt->SetPivot(lo);
        Panel(e, palette::kGoodStrong, false)->raycastTarget = false;
    };
    edge("top", {0, 1}, {1, 1});
    edge("bottom", {0, 0}, {1, 0});
    edge("left", {0, 0}, {0, 1});
    edge("right", {1, 0}, {1, 1});
    auto* tag = Node(mark->transform(), "neededTag");
    Place(tag, {0, 1}, {150, 36}, {14, -8}, {0, 1});
    Panel(tag, palette::kGoodStrong)->raycastTarget = false;
    auto* label = Node(tag->transform(), "Text");
    Fill(label);
    Label(label, "", 26, palette::kLightText);
    label->AddComponent<TranslateText>("shop.part.needed", "任务需要");
    // Starts hidden, so a row carries the mark only after the screen has activated it.
    mark->SetActive(false);
    return mark;
}

eng::GameObject* PartShopItemTemplate() {
    auto* root = Row("PartShopItem", 150);
    auto* item = root->AddComponent<GameUI::PartShopItem>();
    // The button sits on the row itself, so the whole row can be pressed. That works because the
    // icon, the labels, the veil and the badges above it do not take the pointer.
    item->button = root->AddComponent<eng::Button>();
    auto* t = root->transform();
    item->partIcon = Icon(t, "partIcon", {0, 0.5f}, {130, 130}, {20, 0});
    const eng::vec4 grey{0.25f, 0.25f, 0.25f, 1};
    auto* name = Node(t, "partName");
    Place(name, {0, 0.5f}, {430, 64}, {170, 26}, {0, 0.5f});
    item->partName = Label(name, "", 42, palette::kText, eng::TextAnchor::MiddleLeft);
    item->owned = RowLine(t, "owned", {0, 0.5f}, {430, 50}, {170, -38}, 32, grey, eng::TextAnchor::MiddleLeft,
                          "shop.owned", "库存 {0}");
    item->price = RowLine(t, "price", {1, 0.5f}, {300, 56}, {-250, 26}, 36, palette::kText,
                          eng::TextAnchor::MiddleRight, "shop.part.price", "价格 {0}");
    item->deliveryTime = RowLine(t, "deliveryTime", {1, 0.5f}, {300, 50}, {-250, -38}, 30, grey,
                                 eng::TextAnchor::MiddleRight, "shop.part.delivery", "交货时间 {0}");
    item->canBuyGO = Badge(t, "canBuyGO", 200, palette::kHighlight, Words{"shop.buy", "购买"}, 42);
    // The order of creation is the drawing order: the veil comes after the texts and the buy badge
    // and dims them, while the lock reason and the needed mark come later and stay bright.
    item->lockGO = Veil(t, "lockGO");
    item->needToUnlockGO = Badge(t, "needToUnlockGO", 200, palette::kBadStrong,
                                 Words{"shop.needtool", "需要工具"}, 38, palette::kLightText);
    item->neededGO = NeededMark(t);
    return root;
}

// The header over one area's parts: the area's name in light text on the wall's teal.
eng::GameObject* PartShopHeaderTemplate() {
    auto* root = Node(nullptr, "PartShopHeader");
    // Unlike the rows, the header has no LayoutElement, as the parts list it goes into has its
    // layout group removed. Its height of 72 is the rect's size alone.
    Rect(root)->SetSizeDelta({1100, 72});
    Panel(root, palette::kBackdrop);
    auto* label = Node(root->transform(), "areaName");
    Fill(label, 24, 0, 24, 0);
    Label(label, "", 40, palette::kLightText, eng::TextAnchor::MiddleLeft);
    // The pattern is nothing but the slot, so the whole text is whatever the screen puts into {0}.
    label->AddComponent<TranslateText>("shop.area", "{0}");
    return root;
}

eng::GameObject* ToolShopItemTemplate() {
    auto* root = Row("ToolShopItem", 170);
    auto* item = root->AddComponent<GameUI::ToolShopItem>();
    item->button = root->AddComponent<eng::Button>();
    item->toolIcon = Icon(root->transform(), "toolIcon", {0, 0.5f}, {150, 150}, {20, 0});
    auto* name = Node(root->transform(), "toolName");
    Place(name, {0, 0.5f}, {600, 80}, {200, 0}, {0, 0.5f});
    item->toolName = Label(name, "", 46, palette::kText, eng::TextAnchor::MiddleLeft);
    item->canBuyGO =
        Badge(root->transform(), "canBuyGO", 200, palette::kHighlight, Words{"shop.buy", "购买"}, 42);
    item->lockGO = Veil(root->transform(), "lockGO");
    item->upgradeRequiredGO = Badge(root->transform(), "upgradeRequiredGO", 300, palette::kBadStrong,
                                    Words{"shop.needprevious", "先买上一件工具"}, 34, palette::kLightText);
    item->ownedGO = Badge(root->transform(), "ownedGO", 200, palette::kGoodStrong,
                          Words{"shop.tool.owned", "已拥有"}, 38, palette::kLightText);
    item->onTheWayGO = Badge(root->transform(), "onTheWayGO", 300, palette::kMain,
                             Words{"shop.tool.ontheway", "在路上 {0}"}, 34);
    // Badge returns the panel, not its label, so the text is fetched through the child that Badge
    // names "Text". Renaming that child there would break this line.
    item->onTheWayText = item->onTheWayGO->transform()->Find("Text")->gameObject()->GetComponent<eng::Text>();
    // These two share the right edge with the buy and upgrade badges and were made after them, so
    // they would cover them if they started active.
    item->ownedGO->SetActive(false);
    item->onTheWayGO->SetActive(false);
    return root;
}

// Makes a scroll list below the title and returns the object its rows go under. Both side anchors
// are at the middle, so the insets of -600 open a width of 1200, which leaves 50 on either side of
// a row of 1100. The callback writes the local by reference and has to run before Build returns.
eng::Transform* ListUnder(eng::Transform* root, const char* name) {
    eng::Transform* content = nullptr;
    eng::ui::ScrollList(name, {}, 14, 10)
        .Anchor({0.5f, 0}, {0.5f, 1})
        .Insets(-600, 30, -600, 240)
        .Then(
            [&content](eng::GameObject& go) { content = go.transform()->Find("Viewport")->Find("Content"); })
        .Build(root);
    return content;
}

void Title(eng::Transform* parent, Words text) {
    auto* title = Node(parent, "Title");
    Place(title, {0.5f, 1}, {900, 90}, {0, -130}, {0.5f, 1});
    Label(title, text, 58, palette::kLightText);
}

eng::GameObject* PartsShopScreen() {
    auto* root = Node(nullptr, "PartsShopScreen");
    Fill(root);
    auto* c = root->AddComponent<PartsShopStateConnector>();
    Title(root->transform(), Words{"shop.parts", "零件商店"});
    c->partItemParent = ListUnder(root->transform(), "partList");
    // The screen places the rows itself and lays out only those in sight: no layout group here.
    auto* content = c->partItemParent->gameObject();
    // Both have to go before the screen places its first row: the fitter would resize the content
    // to what it holds, and the group would move the rows. The tools shop keeps them, since its
    // list is laid out automatically.
    if (auto* fitter = content->GetComponent<eng::ContentSizeFitter>()) eng::Object::DestroyImmediate(fitter);
    if (auto* group = content->GetComponent<eng::VerticalLayoutGroup>()) eng::Object::DestroyImmediate(group);
    // ListUnder returns the "Content" object, whose parent is the "Viewport". The cast gives null
    // if that parent is not a RectTransform, so the list's nesting matters here.
    c->partListViewport = dynamic_cast<eng::RectTransform*>(c->partItemParent->parent());
    c->partItemTemplate = eng::Resources::Load<eng::Template>("UI/PartShopItem");
    c->partHeaderTemplate = eng::Resources::Load<eng::Template>("UI/PartShopHeader");
    return root;
}

eng::GameObject* ToolsShopScreen() {
    auto* root = Node(nullptr, "ToolsShopScreen");
    Fill(root);
    auto* c = root->AddComponent<ToolsShopStateConnector>();
    Title(root->transform(), Words{"shop.tools", "工具商店"});
    c->toolItemParent = ListUnder(root->transform(), "toolList");
    c->toolItemTemplate = eng::Resources::Load<eng::Template>("UI/ToolShopItem");
    return root;
}

// The order window: a panel in the middle with icon, name, a price row and the buttons.
eng::GameObject* OrderWindow(eng::Transform* root, float height = 640) {
    auto* window = Node(root, "Window");
    // The centre is a little below the middle of the screen. On the canvas height of 1024 a window
    // of 720 covers about 101 to 821 from the bottom.
    Place(window, {0.5f, 0.45f}, {980, height});
    Panel(window, palette::kPanel);
    return window;
}

eng::Text* Line(eng::Transform* parent, const char* name, eng::vec2 at, eng::vec2 size, int fontSize,
                eng::TextAnchor anchor = eng::TextAnchor::MiddleLeft) {
    auto* go = Node(parent, name);
    // Anchor and pivot are both the top-left corner, so x counts from the window's left edge and y
    // runs downwards as negative numbers.
    Place(go, {0, 1}, size, at, {0, 1});
    return Label(go, "", fontSize, palette::kText, anchor);
}

// Why an item cannot be ordered yet, in the lock badges' red; hidden until the screen says so.
eng::Text* LockLine(eng::Transform* parent, eng::vec2 at) {
    eng::Text* line = Line(parent, "lockInfo", at, {620, 80}, 40);
    // Set afterwards because Line gives its labels the normal text colour.
    line->color = palette::kBadStrong;
    line->gameObject()->SetActive(false);
    return line;
}

eng::GameObject* OrderPartScreen() {
    auto* root = Node(nullptr, "OrderPartScreen");
    Fill(root);
    auto* c = root->AddComponent<OrderPartStateConnector>();
    // Taller than the tool's: the delivery time of an order sits under the price.
    auto* w = OrderWindow(root->transform(), 720)->transform();
    c->partIcon = Icon(w, "partIcon", {0, 1}, {240, 240}, {40, -170});
    c->partName = Line(w, "partName", {310, -40}, {630, 90}, 54);
    c->deliveryInfo = Line(w, "deliveryInfo", {310, -140}, {630, 70}, 38);
    // Uses the same key and pattern as the replace screen, so one translation serves both. A
    // change in the meaning of {0} or {1} has to be made in both places.
    c->deliveryInfo->gameObject()->AddComponent<TranslateText>("replace.delivery.details",
                                                               "x{0} (交货时间 {1})");
    c->deliveryTime = Line(w, "deliveryTime", {310, -455}, {630, 60}, 36);
    c->deliveryTime->gameObject()->AddComponent<TranslateText>("shop.order.delivery", "订购后 {0} 送达");
    // The quantity row has no gaps: the minus button covers 300 to 430, the number 430 to 570 and
    // the plus button 570 to 700. Changing one width means moving its neighbours.
    auto* less = Node(w, "decreaseQuantityButton");
    Place(less, {0, 1}, {130, 130}, {300, -220}, {0, 1});
    c->decreaseQuantityButton = MakeButton(less, "-", palette::kMain, 60);
    c->quantity = Line(w, "quantity", {430, -220}, {140, 130}, 56, eng::TextAnchor::MiddleCenter);
    auto* more = Node(w, "increaseQuantityButton");
    Place(more, {0, 1}, {130, 130}, {570, -220}, {0, 1});
    c->increaseQuantityButton = MakeButton(more, "+", palette::kMain, 60);
    auto* priceCaption = Line(w, "priceCaption", {310, -370}, {200, 80}, 40);
    priceCaption->gameObject()->AddComponent<TranslateText>("shop.price", "价格");
    c->price = Line(w, "price", {470, -370}, {300, 80}, 52);
    // Shown in place of the quantity row, for a part whose slot waits for a tool.
    c->lockInfo = LockLine(w, {300, -250});
    auto* cancel = Node(w, "cancelButton");
    Place(cancel, {0.5f, 0}, {300, 130}, {-170, 40}, {0.5f, 0});
    c->cancelButton = MakeButton(cancel, Words{"cancel", "取消"}, palette::kSecondary, 46);
    auto* order = Node(w, "orderButton");
    Place(order, {0.5f, 0}, {300, 130}, {170, 40}, {0.5f, 0});
    c->orderButton = MakeButton(order, Words{"shop.order", "订购"}, palette::kHighlight, 46);
    return root;
}

eng::GameObject* OrderToolScreen() {
    auto* root = Node(nullptr, "OrderToolScreen");
    Fill(root);
    auto* c = root->AddComponent<OrderToolStateConnector>();
    auto* w = OrderWindow(root->transform())->transform();
    c->toolIcon = Icon(w, "toolIcon", {0, 1}, {260, 260}, {40, -180});
    c->toolName = Line(w, "toolName", {330, -40}, {610, 90}, 54);
    c->deliveryInfo = Line(w, "deliveryInfo", {330, -150}, {610, 70}, 38);
    c->deliveryInfo->gameObject()->AddComponent<TranslateText>("replace.delivery.details",
                                                               "x{0} (交货时间 {1})");
    // Wide enough for the instant delivery's caption ("现在获取!") that replaces "价格" after an order;
    // the screen writes it.
    c->priceCaption = Line(w, "priceCaption", {330, -260}, {230, 80}, 40);
    c->price = Line(w, "price", {570, -260}, {300, 80}, 52);
    c->lockInfo = LockLine(w, {330, -350});
    auto* cancel = Node(w, "cancelButton");
    Place(cancel, {0.5f, 0}, {300, 130}, {-210, 40}, {0.5f, 0});
    c->cancelButton = MakeButton(cancel, Words{"cancel", "取消"}, palette::kSecondary, 46);
    auto* order = Node(w, "orderButton");
    Place(order, {0.5f, 0}, {380, 130}, {190, 40}, {0.5f, 0});
    c->orderButton = MakeButton(order, Words{"shop.buy", "购买"}, palette::kHighlight, 42);
    return root;
}
}  // namespace

// Stores the builders under the paths that the screens load by. The row and header templates are
// registered ahead of the two shop screens that look them up.
void RegisterShopsLayouts() {
    RegisterTemplate("UI/PartShopItem", PartShopItemTemplate);
    RegisterTemplate("UI/ToolShopItem", ToolShopItemTemplate);
    RegisterTemplate("UI/PartShopHeader", PartShopHeaderTemplate);
    RegisterTemplate("UI/PartsShop", PartsShopScreen);
    RegisterTemplate("UI/ToolsShop", ToolsShopScreen);
    RegisterTemplate("UI/OrderPart", OrderPartScreen);
    RegisterTemplate("UI/OrderTool", OrderToolScreen);
}

}  // namespace content::ui
