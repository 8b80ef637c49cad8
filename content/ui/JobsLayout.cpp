/*
 * Builds the UI object trees for choosing a job, reading its details and seeing how it ended, and
 * registers each tree's builder under a resource path. A builder creates a root node, adds the
 * connector or item component that the game code works with, then creates the children and stores
 * pointers to them in that component's fields. Texts the game fills in start as plain strings,
 * while fixed wording is passed as Words so that it is translated. The job list screen loads the
 * row template by path, so the registration has to come before that screen is built.
 */
#include "content/ui/JobsLayout.h"

#include <string>

#include "content/ui/HubSprites.h"
#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiNode.h"
#include "game/localization/TranslateText.h"
#include "game/screens/endjob/FailureState.h"
#include "game/screens/endjob/ScoreState.h"
#include "game/screens/endjob/SuccessState.h"
#include "game/screens/endjob/TutorialSuccessState.h"
#include "game/screens/jobs/ChooseJobState.h"
#include "game/screens/jobs/JobDetailsState.h"
#include "game/screens/jobs/JobListItem.h"

namespace content::ui {

namespace {
using Common::Localization::TranslateText;
using Gameplay::Mechanic::Rarity;

// The anchor and the pivot are both the top centre, so y is the distance from the parent's top
// edge to the title's top edge, negative going down. With the default -130 the 90-unit title
// covers 130 to 220 units below the top.
eng::GameObject* Title(eng::Transform* parent, Words text, float y = -130) {
    auto* title = Node(parent, "Title");
    Place(title, {0.5f, 1}, {900, 90}, {0, y}, {0.5f, 1});
    Label(title, text, 58, palette::kLightText);
    return title;
}

// A small caption and its value text side by side ("时间" 05:00), the value returned.
eng::Text* Field(eng::Transform* parent, const char* name, Words caption, eng::vec2 anchor, eng::vec2 size,
                 int fontSize = 40) {
    // The row is anchored by its left middle with a zero offset. Callers that need it elsewhere go
    // from the returned text to its parent, which is this row, and move that; moving the text
    // itself would leave the caption behind.
    auto* row = Node(parent, std::string(name) + "Row");
    Place(row, anchor, size, {0, 0}, {0, 0.5f});
    auto* label = Node(row->transform(), "Caption");
    Rect(label)->SetAnchors({0, 0}, {0.42f, 1});
    // Ends a little before the value, so that a caption that fills its box ("Reward") does not run
    // into the number.
    Rect(label)->SetOffsetMin({0, 0});
    // In a 290-wide row the caption's share is 0.42 * 290 = 121.8 units, and this inset leaves it
    // about 112.
    Rect(label)->SetOffsetMax({-10, 0});
    Label(label, caption, fontSize - 6, {0.4f, 0.4f, 0.4f, 1}, eng::TextAnchor::MiddleLeft);
    auto* value = Node(row->transform(), name);
    Rect(value)->SetAnchors({0.42f, 0}, {1, 1});
    // A zero size delta makes the value fill exactly the span between its anchors, the remaining
    // 58% of the row.
    Rect(value)->SetSizeDelta({0, 0});
    return Label(value, "", fontSize, palette::kText, eng::TextAnchor::MiddleLeft);
}

// One row of the job list, built with empty texts, unlit wrenches and the common rarity's look as
// defaults. The JobListItem component receives pointers to the parts that depend on the offer,
// together with the sprites to choose from, so whoever fills a row need not search the tree by
// name.
eng::GameObject* JobListItemTemplate() {
    auto* root = Node(nullptr, "JobListItem");
    Rect(root)->SetSizeDelta({1100, 210});
    auto* layout = root->AddComponent<eng::LayoutElement>();
    // Repeats the height set on the rect above, for a parent that lays out its children by
    // preferred height. Change both together.
    layout->preferredHeight = 210;
    auto* item = root->AddComponent<JobListItem>();
    item->background = Panel(root, {1, 1, 1, 1});
    item->background->SetSprite(sprites::RarityFrame(Rarity::COMMON));

    auto* photo = Node(root->transform(), "carPhoto");
    Place(photo, {0, 0.5f}, {160, 160}, {30, 0}, {0, 0.5f});
    item->carPhoto = Panel(photo, {1, 1, 1, 1}, false);
    // The photo lies on top of the row, so it is kept from catching pointer hits meant for what is
    // beneath it.
    item->carPhoto->raycastTarget = false;

    auto* area = Node(root->transform(), "fixArea");
    Place(area, {0, 1}, {360, 70}, {215, -30}, {0, 1});
    Label(area, "", 40, palette::kText, eng::TextAnchor::MiddleLeft);
    // The component goes on the object that already has the label, and its pointer is kept because
    // the pattern has a {0} that still needs its argument, the area to fix.
    item->fixArea = area->AddComponent<TranslateText>("joblist.fixarea", "修理：{0}");

    auto* difficulty = Node(root->transform(), "difficulty");
    // Ends where the wrenches begin: a longer word shrinks rather than running under them.
    Place(difficulty, {0, 0}, {122, 60}, {215, 30}, {0, 0});
    Label(difficulty, "", 34, {0.4f, 0.4f, 0.4f, 1}, eng::TextAnchor::MiddleLeft);
    item->difficulty = difficulty->AddComponent<TranslateText>("joblist.difficulty", "难度{0}");
    item->difficultyOnIcon = sprites::Wrench(true);
    item->difficultyOffIcon = sprites::Wrench(false);
    // The word before the icons ends at 215 + 122 = 337. The icons start at 339, 401 and 463, each
    // 56 wide with a gap of 6, so the last ends at 519, one unit short of the details block that
    // begins at 1100 - 290 - 290 = 520.
    for (int i = 0; i < 3; ++i) {
        auto* icon = Node(root->transform(), "difficultyIcon" + std::to_string(i));
        Place(icon, {0, 0}, {56, 56}, {339 + 62.0f * i, 32}, {0, 0});
        auto* image = Panel(icon, {1, 1, 1, 1}, false);
        image->SetSprite(item->difficultyOffIcon);
        image->raycastTarget = false;
        item->difficultyIcons.emplace_back(image);
    }

    auto* unlocked = Node(root->transform(), "Details");
    Place(unlocked, {1, 0.5f}, {290, 150}, {-290, 0}, {1, 0.5f});
    // The two rows are centred at 0.72 and 0.26 of the block's 150 units, that is at 108 and 39.
    // At 64 high they cover 76 to 140 and 7 to 71, which leaves 5 units between them.
    item->timeLimit =
        Field(unlocked->transform(), "timeLimit", Words{"job.time", "时间"}, {0, 0.72f}, {290, 64});
    item->reward = Field(unlocked->transform(), "reward", Words{"job.reward", "奖励"}, {0, 0.26f}, {290, 64});
    item->unlockedObjects.emplace_back(unlocked);

    auto* locked = Node(root->transform(), "LockedInfo");
    // The same rectangle as the details block, so the two would cover each other if shown
    // together. They are kept in separate lists on the item so that they can be switched
    // separately.
    Place(locked, {1, 0.5f}, {290, 150}, {-290, 0}, {1, 0.5f});
    auto* lockIcon = Node(locked->transform(), "LockIcon");
    Place(lockIcon, {0, 0.5f}, {84, 84}, {0, 0}, {0, 0.5f});
    Panel(lockIcon, {1, 1, 1, 1}, false)->SetSprite(sprites::Lock());
    auto* lockText = Node(locked->transform(), "LockText");
    // The left inset is the icon's 84 units plus a gap of 12.
    Rect(lockText)->Stretch(96, 0, 0, 0);
    Label(lockText, Words{"joblist.locked", "需要新工具"}, 36, palette::kText, eng::TextAnchor::MiddleLeft);
    item->lockedObjects.emplace_back(locked);

    auto* review = Node(root->transform(), "reviewButton");
    Place(review, {1, 0.5f}, {240, 130}, {-30, 0}, {1, 0.5f});
    item->reviewButton = MakeButton(review, Words{"joblist.review", "查看"}, {1, 1, 1, 1}, 44);
    // This must follow MakeButton, which puts the Image on the object. The button was made white
    // so that the sprite shows its own colours.
    review->GetComponent<eng::Image>()->SetSprite(sprites::RarityButton(Rarity::COMMON));

    // Pairs each rarity with its frame and button face, so a row can change its look without
    // drawing anything. A new rarity needs an entry here as well.
    for (Rarity r : {Rarity::COMMON, Rarity::RARE, Rarity::UNIQUE})
        item->raritySetups.push_back({r, sprites::RarityFrame(r), sprites::RarityButton(r)});
    return root;
}

eng::GameObject* ChooseJobScreen() {
    auto* root = Node(nullptr, "ChooseJobScreen");
    Fill(root);
    auto* connector = root->AddComponent<ChooseJobStateConnector>();
    Title(root->transform(), Words{"joblist.title", "选择工作"});
    // Filled in by the callback below while the list is being built, and read straight after Build
    // returns. The lambda holds it by reference, so it must not be run later than this function.
    eng::Transform* content = nullptr;
    // Both horizontal anchors are at the centre, so the insets of -600 push the sides outwards to
    // a width of 1200, enough for the 1100-wide rows. The 240 at the top clears the title, which
    // ends at 220.
    eng::ui::ScrollList("jobList", {}, 18, 12)
        .Anchor({0.5f, 0}, {0.5f, 1})
        .Insets(-600, 30, -600, 240)
        .Then(
            [&content](eng::GameObject& go) { content = go.transform()->Find("Viewport")->Find("Content"); })
        .Build(root->transform());
    connector->listParent = content;
    // The rows are not created here: the connector gets the template and the parent to put copies
    // under.
    connector->jobListItem = eng::Resources::Load<eng::Template>("UI/JobListItem");
    return root;
}

eng::GameObject* JobDetailsScreen() {
    auto* root = Node(nullptr, "JobDetailsScreen");
    Fill(root);
    auto* connector = root->AddComponent<JobDetailsStateConnector>();
    auto* panel = Node(root->transform(), "DetailsPanel");
    Place(panel, {0.5f, 0.45f}, {1180, 700});
    Panel(panel, palette::kPanel);
    auto* header = Node(panel->transform(), "Header");
    Place(header, {0.5f, 1}, {900, 80}, {0, -24}, {0.5f, 1});
    Label(header, Words{"jobdetails.header", "客户的委托"}, 52, palette::kText);

    auto* photoFrame = Node(panel->transform(), "PhotoFrame");
    Place(photoFrame, {0, 1}, {340, 340}, {40, -120}, {0, 1});
    Panel(photoFrame, palette::kMain);
    auto* photo = Node(photoFrame->transform(), "customerPhoto");
    Fill(photo, 12, 12, 12, 12);
    connector->customerPhoto = Panel(photo, {1, 1, 1, 1}, false);

    auto* description = Node(panel->transform(), "description");
    // Starts 30 units right of the photo frame, which ends at 40 + 340 = 380, and ends at 1150, 30
    // short of the panel's edge.
    Place(description, {0, 1}, {740, 200}, {410, -120}, {0, 1});
    connector->description = Label(description, "", 40, palette::kText, eng::TextAnchor::UpperLeft);
    connector->areaText =
        Field(panel->transform(), "areaText", Words{"job.area", "区域"}, {0, 0.5f}, {560, 64});
    // Moves the whole row, reached through the text's parent, into line with the description. The
    // y offset stays 0 because the height comes from the anchor: 0.5, 0.41 and 0.32 of 700 put the
    // three rows' centres 63 units apart.
    Rect(connector->areaText->transform()->parent()->gameObject())->SetAnchoredPosition({410, 0});
    connector->timeLimit =
        Field(panel->transform(), "timeLimit", Words{"job.time", "时间"}, {0, 0.41f}, {560, 64});
    Rect(connector->timeLimit->transform()->parent()->gameObject())->SetAnchoredPosition({410, 0});
    connector->reward =
        Field(panel->transform(), "reward", Words{"job.reward", "奖励"}, {0, 0.32f}, {560, 64});
    Rect(connector->reward->transform()->parent()->gameObject())->SetAnchoredPosition({410, 0});

    auto* accept = Node(panel->transform(), "acceptButton");
    Place(accept, {0.5f, 0}, {420, 130}, {0, 36}, {0.5f, 0});
    connector->acceptButton = MakeButton(accept, Words{"jobdetails.accept", "接受"}, palette::kHighlight, 54);
    return root;
}

// The success and failure screens share one look: the customer, their words and one button.
template <class TConnector>
eng::GameObject* EndOfJobScreen(const char* name, Words heading, eng::vec4 headingColor, Words button) {
    // TConnector can be any component type with customerPhoto, description and acceptButton
    // fields. The root is returned rather than the connector, so a caller that wants to add more
    // has to fetch the connector from it.
    auto* root = Node(nullptr, name);
    Fill(root);
    auto* connector = root->AddComponent<TConnector>();
    auto* panel = Node(root->transform(), "EndPanel");
    Place(panel, {0.5f, 0.45f}, {1000, 640});
    Panel(panel, palette::kPanel);
    auto* header = Node(panel->transform(), "Heading");
    Place(header, {0.5f, 1}, {900, 100}, {0, -24}, {0.5f, 1});
    Label(header, heading, 66, headingColor);
    auto* photoFrame = Node(panel->transform(), "PhotoFrame");
    Place(photoFrame, {0, 1}, {300, 300}, {50, -140}, {0, 1});
    Panel(photoFrame, palette::kMain);
    auto* photo = Node(photoFrame->transform(), "customerPhoto");
    Fill(photo, 10, 10, 10, 10);
    connector->customerPhoto = Panel(photo, {1, 1, 1, 1}, false);
    auto* bubble = Node(panel->transform(), "Bubble");
    Place(bubble, {0, 1}, {580, 300}, {380, -140}, {0, 1});
    Panel(bubble, {1, 1, 1, 1});
    auto* description = Node(bubble->transform(), "description");
    Fill(description, 24, 20, 24, 20);
    connector->description = Label(description, "", 40, palette::kText, eng::TextAnchor::MiddleLeft);
    auto* accept = Node(panel->transform(), "acceptButton");
    Place(accept, {0.5f, 0}, {420, 130}, {0, 36}, {0.5f, 0});
    connector->acceptButton = MakeButton(accept, button, palette::kHighlight, 50);
    return root;
}

eng::GameObject* ScoreScreen() {
    auto* root = Node(nullptr, "ScoreScreen");
    Fill(root);
    auto* connector = root->AddComponent<ScoreStateConnector>();
    auto* panel = Node(root->transform(), "ScorePanel");
    Place(panel, {0.5f, 0.45f}, {900, 680});
    Panel(panel, palette::kPanel);
    auto* header = Node(panel->transform(), "Heading");
    Place(header, {0.5f, 1}, {800, 100}, {0, -24}, {0.5f, 1});
    Label(header, Words{"score.heading", "得分"}, 66, palette::kText);
    connector->timeLeftPoints = Field(panel->transform(), "timeLeftPoints",
                                      Words{"score.timeleft", "剩余时间"}, {0, 0.7f}, {640, 70}, 46);
    // Centres the row in the panel: (900 - 640) / 2 = 130 units on either side.
    Rect(connector->timeLeftPoints->transform()->parent()->gameObject())->SetAnchoredPosition({130, 0});
    connector->diffPoints = Field(panel->transform(), "diffPoints", Words{"score.difficulty", "难度加分"},
                                  {0, 0.58f}, {640, 70}, 46);
    Rect(connector->diffPoints->transform()->parent()->gameObject())->SetAnchoredPosition({130, 0});
    auto* points = Node(panel->transform(), "points");
    Place(points, {0.5f, 0.38f}, {600, 140});
    Label(points, "0", 110, {0.72f, 0.3f, 0.04f, 1});
    // The counter is added to the object that already carries the label, and the connector keeps
    // the counter, not the text.
    connector->points = points->AddComponent<GameUI::AnimatedTextCounter>();
    auto* ok = Node(panel->transform(), "okButton");
    // Offsets of 170 and -170 with a width of 320 put the two buttons 10 units either side of the
    // centre, a gap of 20.
    Place(ok, {0.5f, 0}, {320, 130}, {170, 36}, {0.5f, 0});
    connector->okButton = MakeButton(ok, Words{"score.ok", "好"}, palette::kHighlight, 54);
    auto* ranking = Node(panel->transform(), "rankingButton");
    Place(ranking, {0.5f, 0}, {320, 130}, {-170, 36}, {0.5f, 0});
    connector->rankingButton =
        MakeButton(ranking, Words{"button.leaderboards", "排行榜"}, palette::kSecondary, 46);
    return root;
}

eng::GameObject* TutorialSuccessScreen() {
    auto* root = Node(nullptr, "TutorialSuccessScreen");
    Fill(root);
    auto* connector = root->AddComponent<TutorialSuccessStateConnector>();
    // Builds one page and returns it with its button. Both pages get the same rectangle and
    // neither is hidden here, so showing one at a time is left to the code that uses firstPage and
    // secondPage.
    auto page = [&](const char* name, Words heading, Words text, const char* button, Words caption) {
        auto* p = Node(root->transform(), name);
        Place(p, {0.5f, 0.45f}, {1000, 620});
        Panel(p, palette::kPanel);
        auto* h = Node(p->transform(), "Heading");
        Place(h, {0.5f, 1}, {900, 100}, {0, -24}, {0.5f, 1});
        Label(h, heading, 60, palette::kText);
        auto* body = Node(p->transform(), "Body");
        // The insets keep the text clear of its neighbours: the button reaches 36 + 130 = 166 from
        // the bottom, below the 180 left free, and the heading ends 24 + 100 = 124 from the top,
        // within the 140.
        Fill(body, 60, 180, 60, 140);
        Label(body, text, 42, palette::kText, eng::TextAnchor::UpperLeft);
        auto* b = Node(p->transform(), button);
        Place(b, {0.5f, 0}, {420, 130}, {0, 36}, {0.5f, 0});
        return std::make_pair(p, MakeButton(b, caption, palette::kHighlight, 50));
    };
    auto [first, ok] =
        page("firstPage", Words{"tutorialsuccess.first.heading", "第一单完成了！"},
             Words{"tutorialsuccess.first.text",
                   "干得好！客户很满意。每修好一辆车，你都会拿到报酬，剩余时间越多、活越难，得分越高。"},
             "okButton", Words{"tutorialsuccess.next", "下一页"});
    auto [second, buy] = page("secondPage", Words{"tutorialsuccess.second.heading", "买工具，接大活"},
                              Words{"tutorialsuccess.second.text",
                                    "有了新工具，就能修更多部位，接到报酬更高的活。去工具商店看看吧！"},
                              "buyToolsButton", Words{"tutorialsuccess.buytools", "去买工具"});
    connector->firstPage = first;
    connector->secondPage = second;
    connector->okButton = ok;
    connector->buyToolsButton = buy;
    return root;
}
}  // namespace

// Hands over builders, not finished objects. The paths are the keys used to load the templates,
// such as "UI/JobListItem" in the job list screen, so a renamed path must be changed where it is
// loaded too.
void RegisterJobsLayout() {
    RegisterTemplate("UI/JobListItem", JobListItemTemplate);
    RegisterTemplate("UI/ChooseJobScreen", ChooseJobScreen);
    RegisterTemplate("UI/JobDetailsScreen", JobDetailsScreen);
    RegisterTemplate("UI/SuccessScreen", [] {
        auto* root =
            EndOfJobScreen<SuccessStateConnector>("SuccessScreen", Words{"success.heading", "修好了！"},
                                                  palette::kGoodStrong, Words{"success.continue", "继续"});
        // Under the top bar's coin counter, where the reward goes.
        auto* reward = Node(root->transform(), "rewardText");
        Place(reward, {1, 1}, {300, 90}, {-60, -160}, {1, 1});
        // The shared builder knows nothing of a reward, so the field that the success connector
        // has in addition is set here, after the common tree exists.
        root->GetComponent<SuccessStateConnector>()->rewardText =
            Label(reward, "+0", 60, palette::kGoodStrong);
        return root;
    });
    RegisterTemplate("UI/FailureScreen", [] {
        return EndOfJobScreen<FailureStateConnector>("FailureScreen", Words{"failure.heading", "时间到了…"},
                                                     palette::kBadStrong, Words{"failure.back", "返回车库"});
    });
    RegisterTemplate("UI/ScoreScreen", ScoreScreen);
    RegisterTemplate("UI/TutorialSuccessScreen", TutorialSuccessScreen);
}

}  // namespace content::ui
