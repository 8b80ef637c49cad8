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

eng::GameObject* Card(eng::Transform* parent, eng::vec2 size, const std::string& heading) {
    auto* card = Node(parent, "Card");
    Place(card, {0.5f, 0.45f}, size);
    Panel(card, palette::kPanel);
    if (!heading.empty()) {
        auto* h = Node(card->transform(), "Heading");
        Place(h, {0.5f, 1}, {size.x - 80, 90}, {0, -24}, {0.5f, 1});
        Label(h, heading, 56, palette::kText);
    }
    return card;
}

eng::Button* CardButton(eng::GameObject* card, const char* name, const std::string& caption, float x,
                        eng::vec4 color, float y = 36, float width = 340) {
    auto* go = Node(card->transform(), name);
    Place(go, {0.5f, 0}, {width, 130}, {x, y}, {0.5f, 0});
    return MakeButton(go, caption, color, 46);
}

// The caption of a button made by MakeButton, as a translated text.
TranslateText* Translated(eng::Button* button) {
    auto* caption = button->transform()->Find("Text")->gameObject();
    return caption->AddComponent<TranslateText>("", caption->GetComponent<eng::Text>()->text());
}

eng::GameObject* GenericPopup() {
    auto* root = Node(nullptr, "GenericPopup");
    Fill(root);
    auto* connector = root->AddComponent<GenericPopupStateConnector>();
    auto* card = Card(root->transform(), {960, 520}, "");
    auto* message = Node(card->transform(), "message");
    Fill(message, 50, 180, 50, 40);
    Label(message, "", 46, palette::kText);
    connector->message = message->AddComponent<TranslateText>();
    connector->leftButton = CardButton(card, "leftButton", "", -200, palette::kSecondary);
    connector->rightButton = CardButton(card, "rightButton", "", 200, palette::kHighlight);
    for (auto* b : {connector->leftButton.Get(), connector->rightButton.Get()}) {
        auto* text = Node(b->transform(), "Text");
        Fill(text, 12, 6, 12, 6);
        Label(text, "", 46, palette::kText);
    }
    connector->leftButtonText = Translated(connector->leftButton.Get());
    connector->rightButtonText = Translated(connector->rightButton.Get());
    return root;
}

eng::GameObject* WatchAdsPopup() {
    auto* root = Node(nullptr, "WatchAdsPopup");
    Fill(root);
    auto* connector = root->AddComponent<WatchXAdsPopUpStateConnector>();
    auto* card = Card(root->transform(), {960, 560}, "免费金币");
    auto* text = Node(card->transform(), "watchAdToGetCoinsText");
    Fill(text, 60, 200, 60, 130);
    connector->watchAdToGetCoinsText = Label(text, "", 48, palette::kText);
    text->AddComponent<TranslateText>("watchads.text", "观看一段视频，获得 {0} 金币");
    connector->returnButton = CardButton(card, "returnButton", "返回", -210, palette::kSecondary);
    connector->unlockButton = CardButton(card, "unlockButton", "观看视频", 210, palette::kHighlight);
    auto* waiting = Node(root->transform(), "waitingOverlay");
    Fill(waiting);
    Panel(waiting, palette::kVeil, false);
    auto* waitingText = Node(waiting->transform(), "WaitingText");
    Fill(waitingText);
    Label(waitingText, "请稍候…", 56, palette::kLightText);
    waiting->SetActive(false);
    connector->waitingOverlay = waiting;
    return root;
}

eng::GameObject* RateUsScreen() {
    auto* root = Node(nullptr, "RateUsScreen");
    Fill(root);
    auto* connector = root->AddComponent<RateUsStateConnector>();
    auto* card = Card(root->transform(), {1000, 560}, "喜欢修车铺吗？");
    for (int n = 1; n <= 5; ++n) {
        auto* star = Node(card->transform(), "star" + std::to_string(n));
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
        litImage->raycastTarget = false;
        connector->starsButtons.emplace_back(button);
    }
    connector->returnButton = CardButton(card, "returnButton", "返回", -210, palette::kSecondary);
    connector->applyButton = CardButton(card, "applyButton", "提交", 210, palette::kHighlight);
    connector->applyButton->GetComponent<eng::Image>()->color.a = 0.5f;
    connector->applyButton->SetInteractable(false);
    return root;
}

eng::GameObject* SupportScreen() {
    auto* root = Node(nullptr, "SupportScreen");
    Fill(root);
    auto* connector = root->AddComponent<SupportStateConnector>();
    auto* card = Card(root->transform(), {1100, 760}, "联系我们");
    auto* emailGroup = Node(card->transform(), "EmailGroup");
    Place(emailGroup, {0.5f, 1}, {980, 100}, {0, -130}, {0.5f, 1});
    eng::InputField* email = nullptr;
    eng::ui::TextInput("yourEmail", "你的邮箱（可不填）", 40)
        .Stretch()
        .Ref(email)
        .Build(emailGroup->transform());
    connector->yourEmail = email;
    eng::InputField* message = nullptr;
    eng::ui::TextInput("yourMessage", "想对我们说的话", 40, true, 1000)
        .Anchor({0.5f, 1})
        .Pivot({0.5f, 1})
        .Pos(0, -250)
        .Size(980, 300)
        .Ref(message)
        .Build(card->transform());
    connector->yourMessage = message;
    connector->returnButton = CardButton(card, "returnButton", "返回", -210, palette::kSecondary);
    connector->sendButton = CardButton(card, "sendButton", "发送", 210, palette::kHighlight);
    return root;
}

eng::GameObject* SettingsPopup() {
    auto* root = Node(nullptr, "SettingsPopup");
    Fill(root);
    auto* connector = root->AddComponent<SettingsPopupStateConnector>();
    auto* card = Card(root->transform(), {1100, 760}, "设置");
    auto toggle = [&](const char* name, float y, eng::Handle<eng::Button>& button,
                      eng::Handle<eng::Text>& text) {
        auto* go = Node(card->transform(), name);
        Place(go, {0.5f, 1}, {560, 130}, {0, y}, {0.5f, 1});
        button = MakeButton(go, "", palette::kMain, 48);
        auto* caption = Node(go->transform(), "Text");
        Fill(caption, 12, 6, 12, 6);
        text = Label(caption, "", 48, palette::kText);
    };
    toggle("soundButton", -140, connector->soundButton, connector->soundText);
    toggle("musicButton", -280, connector->musicButton, connector->musicText);

    auto* links = Node(card->transform(), "MainButtonPanel");
    Place(links, {0.5f, 0}, {1040, 130}, {0, 190}, {0.5f, 0});
    auto* panel = links->AddComponent<GameFramework::MainButtonPanel>();
    auto link = [&](const char* name, const char* caption, float x, eng::vec4 color = palette::kSecondary) {
        auto* go = Node(links->transform(), name);
        Place(go, {0.5f, 0.5f}, {240, 130}, {x, 0});
        return MakeButton(go, caption, color, 36);
    };
    panel->PrivacyBtn = link("PrivacyBtn", "隐私政策", -390);
    panel->ContactUsBtn = link("ContactUsBtn", "联系客服", -130);
    panel->MoreGameBtn = link("MoreGameBtn", "更多游戏", 130);
    // Clearing the data cannot be undone: the red of the dangerous choice, with light text.
    panel->LogoutBtn = link("LogoutBtn", "清除数据", 390, palette::kBadStrong);
    if (auto* text = panel->LogoutBtn->GetComponentInChildren<eng::Text>(true))
        text->color = palette::kLightText;
    connector->closeButton = CardButton(card, "closeButton", "关闭", 0, palette::kHighlight);
    return root;
}
}  // namespace

void RegisterPopupsLayout() {
    RegisterTemplate("UI/GenericPopup", GenericPopup);
    RegisterTemplate("UI/WatchAdsPopup", WatchAdsPopup);
    RegisterTemplate("UI/RateUsScreen", RateUsScreen);
    RegisterTemplate("UI/SupportScreen", SupportScreen);
    RegisterTemplate("UI/SettingsPopup", SettingsPopup);
}

}  // namespace content::ui
