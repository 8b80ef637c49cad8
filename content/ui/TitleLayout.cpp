/*
 * Builds the title screen: a plate with the game's name and slogan, and buttons for starting,
 * other games, leaderboards and settings. The builder hands the buttons to the screen's connector
 * component, which is how the game logic reaches them.
 */
#include "content/ui/TitleLayout.h"

#include <memory>

#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/screens/frontend/TitleState.h"

namespace content::ui {

namespace {
eng::GameObject* TitleScreen() {
    auto* root = Node(nullptr, "TitleScreen");
    Fill(root);
    auto* connector = root->AddComponent<TitleStateConnector>();

    auto* plate = Node(root->transform(), "TitlePlate");
    Place(plate, {0.5f, 0.68f}, {760, 250});
    Panel(plate, palette::kPanel);
    auto* name = Node(plate->transform(), "GameName");
    Fill(name, 20, 70, 20, 10);
    Label(name, Words{"game.name", "修车铺"}, 130, palette::kText);
    auto* tagline = Node(plate->transform(), "Tagline");
    // Anchored along the plate's whole bottom edge, which Place cannot do because it anchors at a
    // single point. The width therefore follows the plate, while the height stays 70.
    Rect(tagline)->SetAnchors({0, 0}, {1, 0});
    Rect(tagline)->SetPivot({0.5f, 0});
    Rect(tagline)->SetSizeDelta({0, 70});
    Rect(tagline)->SetAnchoredPosition({0, 12});
    Label(tagline, Words{"game.slogan", "找出故障，修好每一辆车"}, 40, {0.35f, 0.35f, 0.35f, 1});

    auto* start = Node(root->transform(), "startButton");
    Place(start, {0.5f, 0.36f}, {420, 130});
    connector->startButton = MakeButton(start, Words{"title.start", "开始"}, palette::kHighlight, 64);

    // The button sits in a group of its own, and the connector gets both, so the group can be
    // switched off as a whole. This group and the leaderboards group are 300 wide at -170 and 170
    // from the centre, which leaves 40 between them. Their places are fixed, so hiding one does
    // not move the other.
    auto* sogGroup = Node(root->transform(), "seeOtherGamesGO");
    Place(sogGroup, {0.5f, 0.17f}, {300, 130}, {-170, 0});
    auto* sog = Node(sogGroup->transform(), "seeOtherGamesButton");
    Fill(sog);
    connector->seeOtherGamesButton =
        MakeButton(sog, Words{"button.moregames", "更多游戏"}, palette::kSecondary, 44);
    connector->seeOtherGamesGO = sogGroup;

    auto* lbGroup = Node(root->transform(), "leaderboardsGO");
    Place(lbGroup, {0.5f, 0.17f}, {300, 130}, {170, 0});
    auto* lb = Node(lbGroup->transform(), "leaderboardsButton");
    Fill(lb);
    connector->leaderboardsButton =
        MakeButton(lb, Words{"button.leaderboards", "排行榜"}, palette::kSecondary, 44);
    connector->leaderboardsGO = lbGroup;

    auto* settings = Node(root->transform(), "settingsButton");
    // The pivot is the top-right corner, so the button keeps 24 from both screen edges whatever
    // its size.
    Place(settings, {1, 1}, {200, 130}, {-24, -24}, {1, 1});
    connector->settingsButton = MakeButton(settings, Words{"button.settings", "设置"}, palette::kMain, 50);
    return root;
}
}  // namespace

void RegisterTitleLayout() {
    RegisterTemplate("UI/TitleScreen", TitleScreen);
}

}  // namespace content::ui
