#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiNode.h"
#include "game/localization/TranslateText.h"
#include "game/screens/workshop/OrderPartState.h"
#include "game/screens/workshop/OrderToolState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/ToolsShopState.h"

namespace content::ui {

namespace {
using Common::Localization::TranslateText;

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
    Panel(veil, {palette::kShade.r, palette::kShade.g, palette::kShade.b, 0.35f})->raycastTarget = false;
    return veil;
}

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
    Place(badge, {1, 0.5f}, {width, 110}, {-24, 0}, {1, 0.5f});
    Panel(badge, color)->raycastTarget = false;
    auto* label = Node(badge->transform(), "Text");
    Fill(label);
    Label(label, text, fontSize, textColor);
    return badge;
}

eng::GameObject* PartShopItemTemplate() {
    auto* root = Row("PartShopItem", 150);
    auto* item = root->AddComponent<GameUI::PartShopItem>();
    item->button = root->AddComponent<eng::Button>();
    item->partIcon = Icon(root->transform(), "partIcon", {0, 0.5f}, {130, 130}, {20, 0});
    auto* name = Node(root->transform(), "partName");
    Place(name, {0, 0.5f}, {560, 80}, {180, 0}, {0, 0.5f});
    item->partName = Label(name, "", 44, palette::kText, eng::TextAnchor::MiddleLeft);
    auto* owned = Node(root->transform(), "owned");
    Place(owned, {1, 0.5f}, {230, 70}, {-260, 0}, {1, 0.5f});
    item->owned = Label(owned, "", 38, {0.25f, 0.25f, 0.25f, 1}, eng::TextAnchor::MiddleRight);
    owned->AddComponent<TranslateText>("shop.owned", "库存 {0}");
    item->canBuyGO =
        Badge(root->transform(), "canBuyGO", 200, palette::kHighlight, Words{"shop.buy", "购买"}, 42);
    item->lockGO = Veil(root->transform(), "lockGO");
    item->needToUnlockGO = Badge(root->transform(), "needToUnlockGO", 230, palette::kBadStrong,
                                 Words{"shop.needtool", "需要工具"}, 38, palette::kLightText);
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
    return root;
}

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
    c->partItemTemplate = eng::Resources::Load<eng::Template>("UI/PartShopItem");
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
eng::GameObject* OrderWindow(eng::Transform* root) {
    auto* window = Node(root, "Window");
    Place(window, {0.5f, 0.45f}, {980, 640});
    Panel(window, palette::kPanel);
    return window;
}

eng::Text* Line(eng::Transform* parent, const char* name, eng::vec2 at, eng::vec2 size, int fontSize,
                eng::TextAnchor anchor = eng::TextAnchor::MiddleLeft) {
    auto* go = Node(parent, name);
    Place(go, {0, 1}, size, at, {0, 1});
    return Label(go, "", fontSize, palette::kText, anchor);
}

// Why an item cannot be ordered yet, in the lock badges' red; hidden until the screen says so.
eng::Text* LockLine(eng::Transform* parent, eng::vec2 at) {
    eng::Text* line = Line(parent, "lockInfo", at, {620, 80}, 40);
    line->color = palette::kBadStrong;
    line->gameObject()->SetActive(false);
    return line;
}

eng::GameObject* OrderPartScreen() {
    auto* root = Node(nullptr, "OrderPartScreen");
    Fill(root);
    auto* c = root->AddComponent<OrderPartStateConnector>();
    auto* w = OrderWindow(root->transform())->transform();
    c->partIcon = Icon(w, "partIcon", {0, 1}, {240, 240}, {40, -170});
    c->partName = Line(w, "partName", {310, -40}, {630, 90}, 54);
    c->deliveryInfo = Line(w, "deliveryInfo", {310, -140}, {630, 70}, 38);
    c->deliveryInfo->gameObject()->AddComponent<TranslateText>("replace.delivery.details",
                                                               "x{0} (交货时间 {1})");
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

void RegisterShopsLayouts() {
    RegisterTemplate("UI/PartShopItem", PartShopItemTemplate);
    RegisterTemplate("UI/ToolShopItem", ToolShopItemTemplate);
    RegisterTemplate("UI/PartsShop", PartsShopScreen);
    RegisterTemplate("UI/ToolsShop", ToolsShopScreen);
    RegisterTemplate("UI/OrderPart", OrderPartScreen);
    RegisterTemplate("UI/OrderTool", OrderToolScreen);
}

}  // namespace content::ui
