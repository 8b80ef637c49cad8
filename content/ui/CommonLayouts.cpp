/*
 * Builds the object trees for the shared backdrop, the popup shade, the top bar and two loading
 * screens, and registers the builders under resource names. A builder makes a root without a
 * parent, hangs children on its transform and returns the root. The top bar and loading screens
 * also carry a component on the root, and the builder stores the widgets in its fields, so a new
 * widget that the screen's logic needs must be assigned there too.
 */
#include "content/ui/CommonLayouts.h"

#include <memory>

#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/screens/kit/LoadLevelState.h"
#include "game/screens/kit/LoadingState.h"
#include "game/screens/kit/TopBarController.h"

namespace content::ui {

namespace {
eng::GameObject* Background() {
    auto* root = Node(nullptr, "Background");
    Fill(root);
    // The backdrop is only paint, so it gives up raycastTarget; the panel in BackgroundOverlay
    // keeps it on purpose.
    Panel(root, palette::kBackdrop, false)->raycastTarget = false;
    // A warm band across the lower third, like a workshop floor under a teal wall.
    auto* floor = Node(root->transform(), "Floor");
    // Anchors are fractions of the parent, so with a zero size delta the floor covers the lowest
    // 32 percent at any screen size. The stripe is anchored at the same 0.32 and has to move with
    // it.
    Rect(floor)->SetAnchors({0, 0}, {1, 0.32f});
    Rect(floor)->SetSizeDelta({0, 0});
    Panel(floor, palette::kSecondary, false)->raycastTarget = false;
    auto* stripe = Node(root->transform(), "Stripe");
    Rect(stripe)->SetAnchors({0, 0.32f}, {1, 0.32f});
    // Equal vertical anchors give the stripe no height of its own; its 10 units come from here.
    Rect(stripe)->SetSizeDelta({0, 10});
    Panel(stripe, palette::kHighlight, false)->raycastTarget = false;
    return root;
}

eng::GameObject* BackgroundOverlay() {
    auto* root = Node(nullptr, "BackgroundOverlay");
    Fill(root);
    // Catches touches so that the 3D view beneath a popup does not react.
    Panel(root, palette::kShade, false);
    return root;
}

eng::GameObject* TopBar() {
    auto* root = Node(nullptr, "TopBar");
    // Anchors and pivot sit on the top edge, so the bar spans the full width and its 150 units
    // hang downwards.
    Rect(root)->SetAnchors({0, 1}, {1, 1});
    Rect(root)->SetPivot({0.5f, 1});
    Rect(root)->SetSizeDelta({0, 150});
    auto* bar = root->AddComponent<TopBarController>();

    auto* back = Node(root->transform(), "backButton");
    // Buttons of 130 reference pixels are 91 px high on a 720-line phone: big enough for a thumb.
    Place(back, {0, 0.5f}, {160, 130}, {20, 0}, {0, 0.5f});
    bar->backButton = MakeButton(back, Words{"button.back", "返回"}, palette::kSecondary, 50);

    auto* coins = Node(root->transform(), "addCoinsGO");
    Place(coins, {1, 0.5f}, {360, 130}, {-20, 0}, {1, 0.5f});
    Panel(coins, {1, 1, 1, 0.85f})->raycastTarget = false;
    auto* coinIcon = Node(coins->transform(), "CoinIcon");
    // Offsets run from the panel's left edge: the icon covers 18 to 78 and the counter starts at
    // 88.
    Place(coinIcon, {0, 0.5f}, {60, 60}, {18, 0}, {0, 0.5f});
    Panel(coinIcon, {0.96f, 0.78f, 0.2f, 1})->raycastTarget = false;
    auto* counter = Node(coins->transform(), "coinsCounter");
    Place(counter, {0, 0.5f}, {150, 80}, {88, 0}, {0, 0.5f});
    Label(counter, "0", 50, palette::kText, eng::TextAnchor::MiddleLeft);
    bar->coinsCounter = counter->AddComponent<GameUI::AnimatedTextCounter>();
    auto* add = Node(coins->transform(), "addCoinsButton");
    Place(add, {1, 0.5f}, {130, 130}, {0, 0}, {1, 0.5f});
    bar->addCoinsButton = MakeButton(add, "+", palette::kHighlight, 72);
    bar->addCoinsGO = coins;

    auto* timer = Node(root->transform(), "timerGO");
    Place(timer, {0.5f, 0.5f}, {220, 110});
    Panel(timer, {1, 1, 1, 0.85f})->raycastTarget = false;
    auto* timerText = Node(timer->transform(), "timer");
    Fill(timerText);
    bar->timer = Label(timerText, "00:00", 58);
    bar->timerGO = timer;
    return root;
}

// One tree serves both loading states; the flag only picks which connector goes on the root, and
// either one receives the same bar.
eng::GameObject* LoadingScreen(const char* name, bool withConnectorOfLoading) {
    auto* root = Node(nullptr, name);
    Fill(root);
    Panel(root, palette::kBackdrop, false);
    auto* title = Node(root->transform(), "Title");
    Place(title, {0.5f, 0.6f}, {900, 200});
    Label(title, Words{"game.name", "修车铺"}, 120, palette::kLightText);
    auto* text = Node(root->transform(), "LoadingText");
    Place(text, {0.5f, 0.35f}, {900, 100});
    Label(text, Words{"loading.text", "加载中…"}, 48, palette::kLightText);

    auto* track = Node(root->transform(), "ProgressTrack");
    Place(track, {0.5f, 0.24f}, {820, 40});
    Panel(track, palette::kShade);
    // The fill is not placed here: its rectangle is handed to the bar, which must have it before
    // the first SetProgress.
    auto* fill = Node(track->transform(), "ProgressFill");
    Panel(fill, palette::kHighlight);
    auto* bar = track->AddComponent<GameUI::ProgressBar>();
    bar->fill = Rect(fill);
    bar->SetProgress(0);
    if (withConnectorOfLoading)
        root->AddComponent<LoadingStateConnector>()->progressBar = bar;
    else
        root->AddComponent<LoadLevelStateConnector>()->progressBar = bar;
    return root;
}
}  // namespace

void RegisterCommonLayouts() {
    RegisterTemplate("UI/Background", Background);
    RegisterTemplate("UI/BackgroundOverlay", BackgroundOverlay);
    RegisterTemplate("UI/TopBar", TopBar);
    // LoadingScreen takes arguments, so lambdas bind them to match the other builders' form.
    RegisterTemplate("UI/LoadingScreen", [] { return LoadingScreen("LoadingScreen", true); });
    RegisterTemplate("UI/LoadLevelScreen", [] { return LoadingScreen("LoadLevelScreen", false); });
}

}  // namespace content::ui
