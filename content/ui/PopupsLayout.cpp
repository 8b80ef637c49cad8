/*
 * Builds the popups and the small screens that share a card in the middle, and registers a builder
 * for each by name. A builder fills a root node, adds the connector component, draws the card with
 * its buttons along the lower edge, and stores the parts that the screen's code needs in the
 * connector. Some parts start in a set state, such as a hidden overlay or a disabled button, and
 * that code has to change it.
 */
#include "content/ui/PopupsLayout.h"

#include <string>

#include "content/ui/HubSprites.h"
#include "content/ui/UiKit.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiNode.h"
#include "game/localization/TranslateText.h"
#include "game/platform/MainButtonPanel.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/popups/RateUsState.h"
#include "game/screens/popups/SettingsPopupState.h"
#include "game/screens/popups/SupportState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"

namespace content::ui {

namespace {
using Common::Localization::TranslateText;

// The heading is left out only when its key is null, which is the default. Otherwise it is 80
// units narrower than the card, so 880 on a card of 960, with 40 free on each side.
eng::GameObject* Card(eng::Transform* parent, eng::vec2 size, Words heading = {nullptr, nullptr}) {
    auto* card = Node(parent, "Card");
    Place(card, {0.5f, 0.45f}, size);
    Panel(card, palette::kPanel);
    if (heading.key != nullptr) {
        auto* h = Node(card->transform(), "Heading");
        Place(h, {0.5f, 1}, {size.x - 80, 90}, {0, -24}, {0.5f, 1});
        Label(h, heading, 56, palette::kText);
    }
    return card;
}

// x is the offset of the button's middle from the card's, so a pair at -210 and 210, each 340
// wide, has 80 units between. With the default y the top is at 36 + 130 = 166, and content above
// must stay clear of that.
eng::Button* CardButton(eng::GameObject* card, const char* name, Words caption, float x, eng::vec4 color,
                        float y = 36, float width = 340) {
    auto* go = Node(card->transform(), name);
    Place(go, {0.5f, 0}, {width, 130}, {x, y}, {0.5f, 0});
    return MakeButton(go, caption, color, 46);
}

// The translated caption of a button, for the code that decides its words.
TranslateText* Caption(eng::Button* button) {
    // Works only for a button with a child named "Text" that carries a TranslateText; the steps on
    // the way are not checked.
    return button->transform()->Find("Text")->gameObject()->GetComponent<TranslateText>();
}

eng::GameObject* GenericPopup() {
    auto* root = Node(nullptr, "GenericPopup");
    Fill(root);
    auto* connector = root->AddComponent<GenericPopupStateConnector>();
    auto* card = Card(root->transform(), {960, 520});
    auto* message = Node(card->transform(), "message");
    Fill(message, 50, 180, 50, 40);
    Label(message, "", 46, palette::kText);
    connector->message = message->AddComponent<TranslateText>();
    // The popup's caller gives the words.
    connector->leftButton = CardButton(card, "leftButton", Words{"", ""}, -200, palette::kSecondary);
    connector->rightButton = CardButton(card, "rightButton", Words{"", ""}, 200, palette::kHighlight);
    // The captions are read back from the connector's fields, so both buttons have to be stored
    // there first.
    connector->leftButtonText = Caption(connector->leftButton.Get());
    connector->rightButtonText = Caption(connector->rightButton.Get());
    return root;
}

eng::GameObject* WatchAdsPopup() {
    auto* root = Node(nullptr, "WatchAdsPopup");
    Fill(root);
    auto* connector = root->AddComponent<WatchXAdsPopUpStateConnector>();
    auto* card = Card(root->transform(), {960, 560}, Words{"watchads.title", "免费金币"});
    auto* text = Node(card->transform(), "watchAdToGetCoinsText");
    // The bottom inset of 200 clears the buttons, which reach 166, and the top inset of 130 clears
    // the heading, which ends at 114.
    Fill(text, 60, 200, 60, 130);
    connector->watchAdToGetCoinsText = Label(text, "", 48, palette::kText);
    text->AddComponent<TranslateText>("watchads.text", "观看一段视频，获得 {0} 金币");
    connector->returnButton =
        CardButton(card, "returnButton", Words{"button.back", "返回"}, -210, palette::kSecondary);
    connector->unlockButton =
        CardButton(card, "unlockButton", Words{"watchads.watch", "观看视频"}, 210, palette::kHighlight);
    // Hangs from the root, after the card, so that once it is made active it covers the whole
    // popup, buttons included.
    auto* waiting = Node(root->transform(), "waitingOverlay");
    Fill(waiting);
    Panel(waiting, palette::kVeil, false);
    auto* waitingText = Node(waiting->transform(), "WaitingText");
    Fill(waitingText);
    Label(waitingText, Words{"watchads.wait", "请稍候…"}, 56, palette::kLightText);
    waiting->SetActive(false);
    connector->waitingOverlay = waiting;
    return root;
}

eng::GameObject* RateUsScreen() {
    auto* root = Node(nullptr, "RateUsScreen");
    Fill(root);
    auto* connector = root->AddComponent<RateUsStateConnector>();
    auto* card = Card(root->transform(), {1000, 560}, Words{"rateus.title", "喜欢修车铺吗？"});
    for (int n = 1; n <= 5; ++n) {
        auto* star = Node(card->transform(), "star" + std::to_string(n));
        // Star n is centred at (n - 3) * 160, so the five run from -320 to 320 with the third in
        // the middle; at 140 wide they stand 20 apart. Star n ends up at index n - 1 of
        // starsButtons.
        Place(star, {0.5f, 0.55f}, {140, 140}, {(n - 3) * 160.0f, 0});
        auto* image = Panel(star, {1, 1, 1, 1}, false);
        image->SetSprite(sprites::Star(false));
        auto* button = star->AddComponent<eng::Button>();
        button->SetTargetGraphic(image);
        // The lit star is the first child, as the stars expect.
        auto* lit = Node(star->transform(), "Lit");
        Fill(lit);
        auto* litImage = Panel(lit, {1, 1, 1, 1}, false);
        litImage->SetSprite(sprites::Star(true));
        // The lit picture covers the whole star, so it has to let presses through to the button's
        // own image underneath.
        litImage->raycastTarget = false;
        connector->starsButtons.emplace_back(button);
    }
    connector->returnButton =
        CardButton(card, "returnButton", Words{"button.back", "返回"}, -210, palette::kSecondary);
    connector->applyButton =
        CardButton(card, "applyButton", Words{"rateus.submit", "提交"}, 210, palette::kHighlight);
    // The fading is set by hand, apart from the interactable flag, so code that enables the button
    // has to bring the alpha back as well.
    connector->applyButton->GetComponent<eng::Image>()->color.a = 0.5f;
    connector->applyButton->SetInteractable(false);
    return root;
}

eng::GameObject* SupportScreen() {
    auto* root = Node(nullptr, "SupportScreen");
    Fill(root);
    auto* connector = root->AddComponent<SupportStateConnector>();
    auto* card = Card(root->transform(), {1100, 760}, Words{"support.title", "联系我们"});
    auto* emailGroup = Node(card->transform(), "EmailGroup");
    Place(emailGroup, {0.5f, 1}, {980, 100}, {0, -130}, {0.5f, 1});
    eng::InputField* email = nullptr;
    // Ref hands out the input field when Build runs, so the pointer is null until this line has
    // finished. The hint gets its words from the TranslateText put on the placeholder below.
    eng::ui::TextInput("yourEmail", "", 40).Stretch().Ref(email).Build(emailGroup->transform());
    connector->yourEmail = email;
    email->placeholder()->gameObject()->AddComponent<TranslateText>("support.email", "你的邮箱（可不填）");
    eng::InputField* message = nullptr;
    // The field covers 250 to 550 units from the card's top. The email group above ends at 230,
    // and the buttons begin at 594 on this 760-unit card.
    eng::ui::TextInput("yourMessage", "", 40, true, 1000)
        .Anchor({0.5f, 1})
        .Pivot({0.5f, 1})
        .Pos(0, -250)
        .Size(980, 300)
        .Ref(message)
        .Build(card->transform());
    connector->yourMessage = message;
    message->placeholder()->gameObject()->AddComponent<TranslateText>("support.message", "想对我们说的话");
    connector->returnButton =
        CardButton(card, "returnButton", Words{"button.back", "返回"}, -210, palette::kSecondary);
    connector->sendButton =
        CardButton(card, "sendButton", Words{"support.send", "发送"}, 210, palette::kHighlight);
    return root;
}

eng::GameObject* SettingsPopup() {
    auto* root = Node(nullptr, "SettingsPopup");
    Fill(root);
    auto* connector = root->AddComponent<SettingsPopupStateConnector>();
    auto* card = Card(root->transform(), {1100, 860}, Words{"button.settings", "设置"});
    // Sound and music side by side; the screen code writes their captions, which say the state.
    auto toggle = [&](const char* name, float x, eng::Handle<eng::Button>& button,
                      eng::Handle<eng::Text>& text) {
        auto* go = Node(card->transform(), name);
        Place(go, {0.5f, 1}, {480, 120}, {x, -134}, {0.5f, 1});
        // The button and text parameters are references to the connector's own handles, so
        // assigning them here fills the connector.
        button = MakeButton(go, "", palette::kMain, 46);
        auto* caption = Node(go->transform(), "Text");
        Fill(caption, 12, 6, 12, 6);
        text = Label(caption, "", 46, palette::kText);
    };
    toggle("soundButton", -250, connector->soundButton, connector->soundText);
    toggle("musicButton", 250, connector->musicButton, connector->musicText);

    auto* languageCaption = Node(card->transform(), "languageCaption");
    Place(languageCaption, {0.5f, 1}, {980, 60}, {0, -274}, {0.5f, 1});
    Label(languageCaption, Words{"settings.language", "语言"}, 40, palette::kText);
    auto languageButton = [&](const char* name, float x) {
        auto* go = Node(card->transform(), name);
        Place(go, {0.5f, 1}, {320, 120}, {x, -334}, {0.5f, 1});
        return go;
    };
    // Taken by reference, so that the buttons land in the connector itself. The index carries the
    // meaning: 0 follows the system, 1 is Chinese, 2 is English, and code that reads the array has
    // to keep to that order.
    auto& languages = connector->languageButtons;
    languages[0] = MakeButton(languageButton("languageSystemButton", -335),
                              Words{"settings.language.system", "跟随系统"}, palette::kMain, 42);
    // Each language is named in its own words, so that a player finds theirs whatever is shown now.
    languages[1] = MakeButton(languageButton("languageChineseButton", 0), "中文", palette::kMain, 42);
    languages[2] = MakeButton(languageButton("languageEnglishButton", 335), "English", palette::kMain, 42);

    auto* links = Node(card->transform(), "MainButtonPanel");
    Place(links, {0.5f, 0}, {1040, 130}, {0, 180}, {0.5f, 0});
    auto* panel = links->AddComponent<GameFramework::MainButtonPanel>();
    // Four links of 240 units at -390, -130, 130 and 390 stand 20 apart and span 1020 of the row's
    // 1040.
    auto link = [&](const char* name, Words caption, float x, eng::vec4 color = palette::kSecondary) {
        auto* go = Node(links->transform(), name);
        Place(go, {0.5f, 0.5f}, {240, 130}, {x, 0});
        return MakeButton(go, caption, color, 36);
    };
    panel->PrivacyBtn = link("PrivacyBtn", Words{"settings.privacy", "隐私政策"}, -390);
    panel->ContactUsBtn = link("ContactUsBtn", Words{"settings.contact", "联系客服"}, -130);
    panel->MoreGameBtn = link("MoreGameBtn", Words{"button.moregames", "更多游戏"}, 130);
    // Clearing the data cannot be undone: the red of the dangerous choice, with light text.
    panel->LogoutBtn = link("LogoutBtn", Words{"settings.cleardata", "清除数据"}, 390, palette::kBadStrong);
    // MakeButton returns the button, not its caption, so the text is looked up below it; if none
    // is found, the colour simply stays as it was.
    if (auto* text = panel->LogoutBtn->GetComponentInChildren<eng::Text>(true))
        text->color = palette::kLightText;
    connector->closeButton =
        CardButton(card, "closeButton", Words{"button.close", "关闭"}, 0, palette::kHighlight);
    return root;
}
}  // namespace

// These names are what other code loads the popups by, so a change here has to be made there too.
void RegisterPopupsLayout() {
    RegisterTemplate("UI/GenericPopup", GenericPopup);
    RegisterTemplate("UI/WatchAdsPopup", WatchAdsPopup);
    RegisterTemplate("UI/RateUsScreen", RateUsScreen);
    RegisterTemplate("UI/SupportScreen", SupportScreen);
    RegisterTemplate("UI/SettingsPopup", SettingsPopup);
}

}  // namespace content::ui
