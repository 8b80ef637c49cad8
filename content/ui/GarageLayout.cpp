/*
 * Builds the garage hub's screen, the garage choice screen and the panel that stands for one
 * garage in that choice, and registers all three as resources. The builders put a connector or
 * item component on the root and fill its fields with the widgets made. The choice screen creates
 * no panels itself: it gives its connector an empty row and the panel's template, loaded by name,
 * so the panel must be registered before that screen is built.
 */
#include "content/ui/GarageLayout.h"

#include <string>

#include "content/ui/HubSprites.h"
#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/screens/garage/ChooseGarageState.h"
#include "game/screens/garage/GarageState.h"

namespace content::ui {

namespace {
// Callers pass the same corner as anchor and pivot, so the position is the gap from that corner of
// the screen. With buttons 130 high, one at 40 ends at 170 and the next at 190 leaves 20 between
// them.
eng::Button* SideButton(eng::Transform* parent, const char* name, Words caption, eng::vec2 anchor,
                        eng::vec2 position, eng::vec2 pivot, eng::vec4 color = palette::kSecondary) {
    auto* go = Node(parent, name);
    Place(go, anchor, {250, 130}, position, pivot);
    return MakeButton(go, caption, color, 42);
}

eng::GameObject* GarageScreen() {
    auto* root = Node(nullptr, "GarageScreen");
    Fill(root);
    auto* connector = root->AddComponent<GarageStateConnector>();
    // The whole screen under the buttons turns the camera; it is not drawn.
    auto* rotate = Node(root->transform(), "rotateButton");
    // This area has to be the first child: the buttons added after it lie on top and get their
    // touches first.
    Fill(rotate);
    Panel(rotate, {1, 1, 1, 0}, false);
    auto* drag = rotate->AddComponent<GameUI::SimpleRepeatButton>();
    // Both colours are fully transparent, so pressing does not make the area flash.
    drag->baseColor = drag->pressedColor = {1, 1, 1, 0};
    connector->rotateButton = drag;

    auto* jobs = Node(root->transform(), "jobsButton");
    Place(jobs, {0.5f, 0}, {420, 150}, {0, 40}, {0.5f, 0});
    connector->jobsButton = MakeButton(jobs, Words{"garage.jobs", "接活"}, palette::kHighlight, 64);

    auto* t = root->transform();
    connector->shopButton =
        SideButton(t, "shopButton", Words{"shop.parts", "零件商店"}, {0, 0}, {30, 190}, {0, 0});
    connector->toolsButton =
        SideButton(t, "toolsButton", Words{"shop.tools", "工具商店"}, {0, 0}, {30, 40}, {0, 0});
    connector->changeGarageButton =
        SideButton(t, "changeGarageButton", Words{"garage.change", "换车库"}, {1, 0}, {-30, 190}, {1, 0});
    connector->leaderboardsButton = SideButton(
        t, "leaderboardsButton", Words{"button.leaderboards", "排行榜"}, {1, 0}, {-30, 40}, {1, 0});
    auto* settings = Node(t, "settingsButton");
    // Lines up with the shared top bar's back button, which covers 20 to 180 from the left and
    // starts 10 below the top; this one begins at 200.
    Place(settings, {0, 1}, {200, 130}, {200, -10}, {0, 1});
    connector->settingsButton = MakeButton(settings, Words{"button.settings", "设置"}, palette::kMain, 50);
    return root;
}

eng::GameObject* GaragePanel() {
    auto* root = Node(nullptr, "GaragePanel");
    Rect(root)->SetSizeDelta({380, 470});
    // Repeats the rectangle's size for layout groups that go by preferred sizes. The row in
    // ChooseGarageScreen leaves child sizes alone, so there the rectangle itself counts; keep the
    // two equal.
    auto* element = root->AddComponent<eng::LayoutElement>();
    element->preferredWidth = 380;
    element->preferredHeight = 470;
    auto* item = root->AddComponent<ChooseGarageItem>();
    Panel(root, palette::kPanel);
    item->button = root->AddComponent<eng::Button>();
    // Needs the Image that Panel put on the root, so Panel has to run first.
    item->button->SetTargetGraphic(root->GetComponent<eng::Image>());

    auto* picture = Node(root->transform(), "garageImage");
    Place(picture, {0.5f, 1}, {340, 255}, {0, -20}, {0.5f, 1});
    item->garageImage = Panel(picture, {1, 1, 1, 1}, false);
    item->garageImage->raycastTarget = false;

    auto* priceRow = Node(root->transform(), "PriceRow");
    Place(priceRow, {0.5f, 0}, {340, 100}, {0, 40}, {0.5f, 0});
    auto* coin = Node(priceRow->transform(), "CoinIcon");
    Place(coin, {0, 0.5f}, {64, 64}, {20, 0}, {0, 0.5f});
    Panel(coin, {0.96f, 0.78f, 0.2f, 1})->raycastTarget = false;
    auto* price = Node(priceRow->transform(), "price");
    // The left inset of 100 clears the coin, which ends at 20 + 64 = 84.
    Rect(price)->Stretch(100, 0, 10, 0);
    item->price = Label(price, "0", 54, palette::kText, eng::TextAnchor::MiddleLeft);

    auto* lock = Node(root->transform(), "lockOverlay");
    // Same anchor, size and offset as garageImage, so the veil covers exactly the picture; change
    // both together.
    Place(lock, {0.5f, 1}, {340, 255}, {0, -20}, {0.5f, 1});
    Panel(lock, palette::kVeil, false)->raycastTarget = false;
    auto* lockIcon = Node(lock->transform(), "LockIcon");
    Place(lockIcon, {0.5f, 0.58f}, {110, 110});
    Panel(lockIcon, {1, 1, 1, 1}, false)->SetSprite(sprites::Lock());
    auto* lockText = Node(lock->transform(), "LockText");
    Place(lockText, {0.5f, 0.18f}, {320, 60});
    Label(lockText, Words{"choosegarage.locked", "未解锁"}, 40, palette::kLightText);
    item->lockOverlay = lock;

    // Both badges take the same spot and start switched off, so only one should be shown at a
    // time. Centred 243 below the top and 64 high, a badge covers 211 to 275, which ends flush
    // with the picture (20 + 255).
    auto badge = [&](const char* name, Words text, eng::vec4 color, eng::vec4 textColor) {
        auto* go = Node(root->transform(), name);
        Place(go, {0.5f, 1}, {200, 64}, {0, -243}, {0.5f, 0.5f});
        Panel(go, color)->raycastTarget = false;
        auto* label = Node(go->transform(), "Text");
        Fill(label);
        Label(label, text, 38, textColor);
        go->SetActive(false);
        return go;
    };
    item->ownedBadge =
        badge("ownedBadge", Words{"choosegarage.owned", "已拥有"}, palette::kGoodStrong, palette::kLightText);
    item->currentBadge =
        badge("currentBadge", Words{"choosegarage.current", "使用中"}, palette::kHighlight, palette::kText);
    return root;
}

eng::GameObject* ChooseGarageScreen() {
    auto* root = Node(nullptr, "ChooseGarageScreen");
    Fill(root);
    auto* connector = root->AddComponent<ChooseGarageStateConnector>();
    auto* title = Node(root->transform(), "Title");
    Place(title, {0.5f, 1}, {900, 90}, {0, -130}, {0.5f, 1});
    Label(title, Words{"choosegarage.title", "选择车库"}, 58, palette::kLightText);
    auto* row = Node(root->transform(), "garagePanelsParent");
    // Three panels need 3 * 380 + 2 * 30 = 1200 of the 1240 units; a fourth would run over.
    Place(row, {0.5f, 0.45f}, {1240, 480});
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 30;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    // The row only positions its children: it neither resizes nor stretches them, so panels keep
    // the size set in GaragePanel.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    connector->garagePanelsParent = row->transform();
    connector->garagePanelTemplate = eng::Resources::Load<eng::Template>("UI/GaragePanel");
    return root;
}
}  // namespace

void RegisterGarageLayout() {
    // Goes first because ChooseGarageScreen loads this template by name while it is being built.
    RegisterTemplate("UI/GaragePanel", GaragePanel);
    RegisterTemplate("UI/GarageScreen", GarageScreen);
    RegisterTemplate("UI/ChooseGarageScreen", ChooseGarageScreen);
}

}  // namespace content::ui
