// The repair overview, the analysis results, the shops, the order screens and the replace screen on
// the real game: content, catalogue, garage scene and state machine, with the tutorial job's car.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/CarClipNames.h"
#include "game/audio/common/ClipsManager.h"
#include "game/audio/common/SoundsManager.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsGenerator.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/TranslateText.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/model/modules/PricingModule.h"
#include "game/screens/workshop/AnalysisResultsState.h"
#include "game/screens/workshop/OrderPartState.h"
#include "game/screens/workshop/OrderToolState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/screens/workshop/ReplacePartState.h"
#include "game/screens/workshop/ToolsShopState.h"
#include "game/screens/workshop/WorkshopGuide.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/ui/ColorManager.h"
#include "game/utils/LocalTime.h"
#include "game/workshop/RepairCarScene.h"
#include "tests/support/GameInGarage.h"
#include "tests/support/TestWorld.h"

using namespace Gameplay;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {

class WorkshopGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<eng::Runtime>();
        runtime->SetService<eng::Prefs>(&prefs);
        runtime->AddSubsystem(&input);
        testsupport::BootIntoFirstGarage(*runtime);
        LocalTime::SetNowOverride(now);
    }
    void TearDown() override {
        testsupport::TestWorld::ResetGameStatics();
        runtime->RemoveSubsystem(&input);
        eng::Input::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }
    StateMachineManager* machine() { return Manager::Get<StateMachineManager>(); }
    std::string Current() {
        State* s = machine()->current();
        return s == nullptr ? "" : eng::ShortTypeName(typeid(*s));
    }
    template <class S>
    S* Screen() {
        return dynamic_cast<S*>(machine()->GetStateInstance(Common::Managers::StateType::Of<S>()));
    }
    // The tutorial job in the workshop, its first popup closed.
    RepairCarOverviewState* StartJob() {
        GlobalData::currentJob = std::make_shared<Job>(JobsGenerator::TutorialJob());
        prefs.SetInt("tutorial.show", 1);  // past the tutorial unless a test wants it
        machine()->SetState<RepairCarOverviewState>();
        Frames(2);
        return Screen<RepairCarOverviewState>();
    }
    // The order screen of a part, opened over the parts shop as the shop opens it.
    OrderPartState* OpenOrder(Part* part) {
        machine()->SetState<PartsShopState>();
        Frames(2);
        auto parameter = std::make_shared<OrderPartStateStartParameter>();
        parameter->part = part;
        machine()->PushState<OrderPartState>(parameter);
        Frames(2);
        return Screen<OrderPartState>();
    }
    CarForAssembling& car() { return *GlobalData::repairCarScene->car; }
    Part* P(const std::string& name) {
        for (auto& group : car().PartGroups)
            for (auto& part : group->Parts)
                if (part->Name == name) return part.get();
        return nullptr;
    }
    // The fitted part of a slot, and a hidden alternative of it (the tutorial's car is drawn at random).
    Part* Fitted(const char* slot) { return car().ShownPart(*car().FindGroup(slot)); }
    Part* Hidden(const char* slot) {
        for (auto& part : car().FindGroup(slot)->Parts)
            if (!CarForAssembling::IsShown(*part)) return part.get();
        return nullptr;
    }
    static bool Enabled(const eng::Handle<eng::Button>& b) {
        auto* group = b->GetComponent<eng::CanvasGroup>();
        return b->interactable() && (group == nullptr || group->alpha == 1.0f);
    }
    static bool Shown(const eng::Handle<eng::Button>& b) { return b->gameObject()->activeSelf(); }
    static eng::vec2 Centre(eng::Component* c) {
        return c->gameObject()->transformAs<eng::RectTransform>()->screenRect().center();
    }
    // Taps fed through the frame's input step, as the automation driver feeds its own: a touch down in
    // one frame and up in the next. Two fingers for a double tap whose clicks (the releases) come `gap`
    // frames apart: 0 is both in one frame.
    void DoubleTap(eng::vec2 at, int gap) {
        for (int frame = 0; frame <= gap + 1; ++frame) {
            if (frame == 0) eng::Input::InjectTouch(0, eng::TouchPhase::Began, at);
            if (frame == 1) eng::Input::InjectTouch(0, eng::TouchPhase::Ended, at);
            if (frame == gap) eng::Input::InjectTouch(1, eng::TouchPhase::Began, at);
            if (frame == gap + 1) eng::Input::InjectTouch(1, eng::TouchPhase::Ended, at);
            Frames(1);
        }
    }
    void Tap(eng::vec2 at) {
        eng::Input::InjectTouch(0, eng::TouchPhase::Began, at);
        Frames(1);
        eng::Input::InjectTouch(0, eng::TouchPhase::Ended, at);
        Frames(1);
    }
    void CloseAllScreens() {
        for (std::size_t n = machine()->stack().size(); n > 0; --n) machine()->PopState();
        Frames(1);
    }
    // A player's pause before the next deliberate press.
    void Pause() { Frames(30); }

    eng::Prefs prefs{""};
    eng::InputSystem input;
    std::unique_ptr<eng::Runtime> runtime;
    // The store keeps due times as float seconds since 2017 written with 7 digits: at this date they
    // come back rounded to 100 s. Just below a round value, a short delivery still reads as pending.
    LocalDateTime now = LocalTime::DefaultDate() + std::chrono::duration<double>(3.0e8 - 49);
};

TEST_F(WorkshopGameTest, PartButtonsFollowTheHealthBands) {
    auto* overview = StartJob();
    auto* c = overview->connector();
    EXPECT_FALSE(Shown(c->fixButton)) << "no selection, no part buttons";
    Part* wheel = Fitted("WheelRL");
    ASSERT_NE(wheel, nullptr);
    overview->OnPartClicked(wheel);  // the wheel's area
    overview->OnPartClicked(wheel);  // the wheel itself
    ASSERT_EQ(overview->currentSelection, wheel);
    EXPECT_EQ(c->partState->text(), wheel->Name + " ?%") << "health unknown until analysed";
    EXPECT_TRUE(Enabled(c->analizeElementButton));
    EXPECT_FALSE(Enabled(c->fixButton));
    EXPECT_FALSE(Enabled(c->replaceButton));
    struct Case {
        int health;
        bool fix, replace;
    } cases[] = {{49, false, true}, {50, true, false}, {80, true, false}, {81, false, false}};
    wheel->HealthKnown = true;
    for (const auto& k : cases) {
        wheel->Health = k.health;
        overview->UpdatePart();
        EXPECT_EQ(Enabled(c->fixButton), k.fix) << k.health;
        EXPECT_EQ(Enabled(c->replaceButton), k.replace) << k.health;
        EXPECT_TRUE(Enabled(c->unmountButton)) << "taking off is never disabled";
        EXPECT_FALSE(Enabled(c->analizeElementButton)) << k.health;
    }
    wheel->Health = 45;
    overview->UpdatePart();
    EXPECT_EQ(c->partState->text(), wheel->Name + " 45%");
}

TEST_F(WorkshopGameTest, TheWholeCarAnalysisRevealsEveryPartAndListsTheWeakOnesBySeverity) {
    auto* overview = StartJob();
    Part* wheel = Fitted("WheelRL");
    Part* disc = Fitted("BrakeDiscRL");
    Part* caliper = Fitted("CaliperRL");
    Part* hub = Fitted("HubRL");
    Part* hidden = Hidden("WheelRL");
    ASSERT_TRUE(wheel && disc && caliper && hub && hidden);
    disc->Health = 50;
    caliper->Health = 80;
    hub->Health = 81;
    hidden->Health = 10;  // hidden alternatives are never listed
    machine()->PushState<AnalysisResultsState>();
    Frames(2);
    EXPECT_TRUE(GlobalData::currentJob->analysisDone);
    auto* results = Screen<AnalysisResultsState>()->connector();
    std::map<std::string, eng::vec4> listed;
    for (auto& item : results->items) listed[item->part->text()] = item->fixPercentage->color;
    auto* colors = Manager::Get<Common::Managers::ColorManager>();
    const eng::vec4 yellow(1, 1, 0, 1);
    EXPECT_EQ(listed.size(), 3u) << "the broken wheel (27), the disc (50) and the caliper (80)";
    EXPECT_EQ(listed[wheel->Name],
              colors->GetColorForCategory(Common::Managers::ColorManager::ColorCategory::FONT_COLOR_RED));
    EXPECT_EQ(listed[disc->Name], yellow);
    EXPECT_EQ(listed[caliper->Name], yellow);
    EXPECT_EQ(listed.count(hub->Name), 0u);
    EXPECT_EQ(listed.count(hidden->Name), 0u);
    EXPECT_EQ(AnalysisResultsStateConnector::PercentageColor(49), listed[wheel->Name]);
    EXPECT_EQ(AnalysisResultsStateConnector::PercentageColor(81),
              colors->GetColorForCategory(Common::Managers::ColorManager::ColorCategory::FONT_COLOR_GREEN));

    // Back to the overview: the analysis shows every health and the per-part analysis is no longer offered.
    Screen<AnalysisResultsState>()->topBarOnReturnTransition()();
    Frames(2);
    EXPECT_EQ(Current(), "RepairCarOverviewState");
    overview->OnPartClicked(hub);
    overview->OnPartClicked(hub);
    EXPECT_EQ(overview->connector()->partState->text(), hub->Name + " 81%");
    EXPECT_FALSE(Enabled(overview->connector()->analizeElementButton));
}

TEST_F(WorkshopGameTest, WorkOnAPartWithSomethingMountedOnItNamesTheBlocker) {
    auto* overview = StartJob();
    Part* hub = Fitted("HubRL");
    overview->OnPartClicked(hub);
    overview->OnPartClicked(hub);
    overview->OnAnalizeElement();
    EXPECT_FALSE(hub->HealthKnown);
    auto* warning = overview->connector()->warningText.Get();
    EXPECT_TRUE(warning->gameObject()->activeSelf());
    EXPECT_NE(warning->text().find("先卸载"), std::string::npos);
    Part* blocker = nullptr;
    car().CanUnmountPart(*hub, &blocker);
    ASSERT_NE(blocker, nullptr);
    EXPECT_NE(warning->text().find(blocker->Name), std::string::npos) << warning->text();
    // Heard, and the part to take off first pulses in the view while the warning shows.
    auto* sounds = Manager::Get<Common::Audio::SoundsManager>();
    auto* clips = Manager::Get<Common::Audio::ClipsManager>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(sounds->IsPlayingClip(clips->GetClipFor(Audio::CLIP_WARNING)));
    EXPECT_EQ(WorkshopGuide(*overview).PointedParts(), std::vector<Part*>{blocker});
    Frames(1);
    EXPECT_GT(overview->LookOf(*blocker).a, 0);
    EXPECT_EQ(eng::vec3(overview->LookOf(*blocker)), eng::vec3(RepairCarOverviewState::PointingColorAt(0)));
    Frames(60 * 3 + 5);
    EXPECT_FALSE(warning->gameObject()->activeSelf()) << "the warning goes after 3 s";
    EXPECT_TRUE(WorkshopGuide(*overview).PointedParts().empty());
    EXPECT_EQ(overview->LookOf(*blocker).a, 0) << "and its pointing with it";
}

// Analysed parts wear their condition in the view, in the analysis results' colours by band, and the
// part panel's figure takes the same colour; parts not yet analysed stay as they are, and the toggle
// takes the colours off and puts them back.
TEST_F(WorkshopGameTest, AnalysedPartsAreTintedByHealthBand) {
    auto* overview = StartJob();
    Part* wheel = Fitted("WheelRL");
    overview->OnPartClicked(wheel);  // the area view
    struct Case {
        int health;
        bool analysed;
        eng::vec4 color;  // transparent black: no tint
    } cases[] = {
        {49, true, AnalysisResultsStateConnector::PercentageColor(49)},  // bad: the red category
        {50, true, {1, 1, 0, 1}},                                        // worn: yellow
        {80, true, {1, 1, 0, 1}},                                        //
        {81, true, AnalysisResultsStateConnector::PercentageColor(81)},  // good: the green category
        {30, false, eng::vec4(0)},                                       // not analysed: as it is
    };
    ASSERT_EQ(eng::vec3(cases[0].color),
              eng::vec3(Manager::Get<Common::Managers::ColorManager>()->GetColorForCategory(
                  Common::Managers::ColorManager::ColorCategory::FONT_COLOR_RED)));
    for (const auto& c : cases) {
        wheel->Health = c.health;
        wheel->HealthKnown = c.analysed;
        Frames(1);
        const eng::vec4 look = overview->LookOf(*wheel);
        EXPECT_EQ(eng::vec3(look), eng::vec3(c.color)) << c.health;
        EXPECT_EQ(look.a > 0, c.analysed) << c.health;
    }
    wheel->Health = 49;
    wheel->HealthKnown = true;
    overview->OnPartClicked(wheel);
    EXPECT_EQ(eng::vec3(overview->connector()->partState->color), eng::vec3(cases[0].color))
        << "the panel's figure in the same colour";
    overview->OnBack();  // deselect: the highlight gives way to the tint again
    Frames(1);
    ASSERT_GT(overview->LookOf(*wheel).a, 0);
    Tap(Centre(overview->connector()->tintToggleButton.Get()));
    EXPECT_FALSE(overview->conditionTintShown);
    EXPECT_EQ(overview->LookOf(*wheel).a, 0);
    Tap(Centre(overview->connector()->tintToggleButton.Get()));
    EXPECT_GT(overview->LookOf(*wheel).a, 0);
}

// What the hint line asks for next once a part is selected, by what the player knows of it, what is
// mounted on it and what the stock holds.
TEST_F(WorkshopGameTest, TheHintSaysTheNextStepForTheSelectedPart) {
    auto* overview = StartJob();
    Part* wheel = Fitted("WheelRL");
    Part* disc = Fitted("BrakeDiscRL");
    overview->OnPartClicked(wheel);
    struct Case {
        const char* what;
        Part* part;
        int health;
        bool known;
        int stock;
        bool delivery;
        const char* hint;
    } cases[] = {
        {"not analysed", wheel, 30, false, 0, false, "点击分析"},
        {"sound", wheel, 100, true, 0, false, "这个零件完好"},
        {"repairable", wheel, 60, true, 0, false, "点击修理"},
        {"broken, none in stock", wheel, 30, true, 0, false, "订购新零件"},
        {"broken, one on its way", wheel, 30, true, 0, true, "到货后点击更换"},
        {"broken, one in stock", wheel, 30, true, 1, false, "把它装上"},
        {"broken under the wheel", disc, 30, true, 0, false, "先卸载"},
        {"not analysed, under the wheel", disc, 30, false, 0, false, "先卸载"},
    };
    for (const auto& c : cases) {
        for (Part* p : {wheel, disc}) {
            p->Health = 100;
            p->HealthKnown = false;
        }
        c.part->Health = c.health;
        c.part->HealthKnown = c.known;
        while (GlobalData::PartCount(c.part->Name) > 0) GlobalData::RemovePart(c.part->Name);
        for (int i = 0; i < c.stock; ++i) GlobalData::AddPart(c.part->Name);
        while (DeliveryData::HasDelivery(c.part->Name)) DeliveryData::RemoveNextDelivery(c.part->Name);
        if (c.delivery) DeliveryData::AddDelivery(c.part->Name, now + std::chrono::seconds(600), 1);
        overview->currentSelection = c.part;
        Frames(1);
        EXPECT_NE(overview->connector()->tutorialText->text().find(c.hint), std::string::npos)
            << c.what << ": " << overview->connector()->tutorialText->text();
    }
    // A sound wheel over a disc known to be broken: take the wheel off to get at it.
    wheel->Health = 100;
    wheel->HealthKnown = true;
    disc->Health = 30;
    disc->HealthKnown = true;
    EXPECT_NE(WorkshopGuide(*overview).NextStep(*wheel).find("点击卸载"), std::string::npos);
}

// The first job's tutorial points: the target area pulses in the whole-car view and the target part
// in its area; the hint line says so when a tap went to another area or a part outside the target's.
TEST_F(WorkshopGameTest, TheTutorialPointsAtItsTargetAndSaysWhenATapWentWrong) {
    auto* overview = StartJob();
    overview->thirdTutorialPartShown = false;  // the first job, started before the tutorial was done
    const WorkshopGuide guide(*overview);
    Part* target = Fitted("WheelRL");
    ASSERT_EQ(guide.TutorialTarget(), target);
    auto pointed = guide.PointedParts();
    EXPECT_NE(std::find(pointed.begin(), pointed.end(), target), pointed.end());
    for (Part* p : pointed) EXPECT_EQ(p->partType, target->partType) << p->Name;
    Frames(1);
    EXPECT_GT(overview->LookOf(*target).a, 0);

    auto* hint = overview->connector()->tutorialText.Get();
    overview->OnPartClicked(P("左前门"));
    Frames(1);
    EXPECT_NE(hint->text().find("不是这个零件"), std::string::npos) << hint->text();
    EXPECT_NE(hint->text().find(guide.TutorialAreaName()), std::string::npos);
    overview->OnBack();
    overview->OnPartClicked(Fitted("WheelFL"));
    ASSERT_TRUE(overview->partGroupView);
    Frames(1);
    EXPECT_NE(hint->text().find("这里不是"), std::string::npos) << hint->text();
    EXPECT_TRUE(guide.PointedParts().empty());
    overview->OnBack();

    overview->OnPartClicked(target);
    ASSERT_TRUE(overview->partGroupView);
    EXPECT_EQ(guide.PointedParts(), std::vector<Part*>{target});
    overview->OnPartClicked(target);
    EXPECT_TRUE(guide.PointedParts().empty()) << "found: the hint line takes over";
    Frames(1);
    EXPECT_NE(hint->text().find("点击分析"), std::string::npos) << hint->text();
    target->Health = 100;
    EXPECT_EQ(guide.TutorialTarget(), nullptr) << "repaired: nothing more to point at";
}

TEST_F(WorkshopGameTest, ADoorOpensFromTheWholeCarViewAndEnteringAnAreaClosesDoors) {
    auto* overview = StartJob();
    Part* front = P("左前门");
    Part* rear = P("左后门");
    overview->OnPartClicked(front);
    EXPECT_FALSE(overview->partGroupView) << "a body part is selected at once";
    EXPECT_EQ(overview->currentSelection, front);
    auto* label =
        overview->connector()->unmountButton->GetComponentInChildren<Common::Localization::TranslateText>();
    EXPECT_EQ(label->translationKey, "gameplay.open");
    overview->OnUnmountElement();
    EXPECT_EQ(overview->currentSelection, nullptr);
    overview->OnPartClicked(rear);
    overview->OnUnmountElement();
    Frames(25);
    EXPECT_TRUE(front->interactionMenu.Opened && rear->interactionMenu.Opened);
    overview->OnPartClicked(front);
    overview->UpdatePart();
    EXPECT_EQ(label->translationKey, "gameplay.close");
    overview->OnBack();  // deselects
    overview->OnPartClicked(Fitted("WheelRL"));
    EXPECT_TRUE(overview->partGroupView);
    EXPECT_TRUE(car().unmountedPartsStack.empty()) << "both doors are put back before the area shows";
    EXPECT_TRUE(rear->interactionMenu.Closing) << "most recent first";
    Frames(25);
    EXPECT_FALSE(front->interactionMenu.Opened || rear->interactionMenu.Opened);
}

TEST_F(WorkshopGameTest, BackDeselectsThenOffersToGiveUp) {
    auto* overview = StartJob();
    overview->OnPartClicked(P("左前门"));
    overview->OnBack();
    EXPECT_EQ(overview->currentSelection, nullptr);
    Frames(2);
    EXPECT_EQ(Current(), "RepairCarOverviewState");
    overview->OnBack();
    Frames(2);
    EXPECT_EQ(Current(), "GenericPopupState");
}

// The hint under the car says what a tap does next in each view, and never goes blank: with the
// whole area taken off, back is all that is left to press.
TEST_F(WorkshopGameTest, TheHintSaysWhatToDoNextInEveryView) {
    auto* overview = StartJob();
    auto* hint = overview->connector()->tutorialText.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "点击区域进行分析");
    overview->OnPartClicked(Fitted("WheelRL"));
    ASSERT_TRUE(overview->partGroupView);
    EXPECT_EQ(hint->text(), "点击零件进行分析");
    // Off with every part of the area, outermost first, as a player must take them.
    const Part::PartType area = Fitted("WheelRL")->partType;
    for (bool tookOne = true; tookOne;) {
        tookOne = false;
        for (auto& group : car().PartGroups)
            for (auto& part : group->Parts)
                if (!tookOne && part->partType == area && CarForAssembling::IsShown(*part) &&
                    car().CanUnmountPart(*part)) {
                    overview->OnPartClicked(part.get());
                    overview->OnUnmountElement();
                    tookOne = true;
                }
    }
    ASSERT_FALSE(car().unmountedPartsStack.empty());
    EXPECT_EQ(hint->text(), "点击返回按钮装回最后卸下的零件");
}

TEST_F(WorkshopGameTest, TheJobIsWonOnlyWhenEveryPartOfEverySlotIsSound) {
    auto* overview = StartJob();
    for (auto& group : car().PartGroups)
        for (auto& part : group->Parts) part->Health = 100;
    Hidden("WheelRL")->Health = 80;  // hidden, but it counts
    overview->CheckSuccess();
    Frames(2);
    EXPECT_EQ(Current(), "RepairCarOverviewState");
    Hidden("WheelRL")->Health = 81;
    overview->CheckSuccess();
    Frames(2);
    EXPECT_EQ(Current(), "SuccessState");
}

TEST_F(WorkshopGameTest, ReplacingDeliversTheEarliestBatchAtOnceAndFitsFromStock) {
    auto* overview = StartJob();
    Part* wheel = Fitted("WheelRL");
    const std::string key = wheel->Name;
    DeliveryData::AddDelivery(key, now + std::chrono::seconds(100), 1);
    DeliveryData::AddDelivery(key, now + std::chrono::seconds(600), 5);
    GlobalData::SetCoins(1000);
    overview->currentSelection = wheel;
    overview->OnReplaceElement();
    Frames(2);
    ASSERT_EQ(Current(), "ReplacePartState");
    auto* replace = Screen<ReplacePartState>();
    auto* c = replace->connector();
    EXPECT_TRUE(c->getInstantlyButton->gameObject()->activeSelf());
    EXPECT_FALSE(c->useButton->interactable()) << "nothing in stock";
    int price = Manager::Get<Common::Managers::ModelManager>()->pricing->GetItNowPrice();
    replace->OnGetInstantly();
    Frames(2);
    EXPECT_EQ(GlobalData::coins(), 1000 - price);
    EXPECT_EQ(GlobalData::PartCount(key), 1) << "only the earlier batch";
    EXPECT_TRUE(c->useButton->interactable());
    EXPECT_EQ(DeliveryData::GetPartDeliveries(key).size(), 5u);
    replace->OnUse();
    Frames(4);
    EXPECT_EQ(wheel->Health, 100);
    EXPECT_TRUE(wheel->HealthKnown);
    EXPECT_EQ(GlobalData::PartCount(key), 0);
    EXPECT_EQ(Current(), "SuccessState") << "the wheel was the job's only broken part";
}

TEST_F(WorkshopGameTest, OrderingPartsPricesUnitsAndPutsThemOnOneDelivery) {
    EXPECT_EQ(OrderPartState::UnitPrice(25, 1.5f), 37) << "37.5 truncated";
    EXPECT_EQ(OrderPartState::UnitPrice(120, 1.0f), 360 / 3);
    auto* parts = GameConfig::partsConfig.Get();
    Part* wheel = parts->GetPart("左后钢制车轮");
    ASSERT_NE(wheel, nullptr);
    GlobalData::SetCoins(5000);
    auto* order = OpenOrder(wheel);
    auto* c = order->connector();
    EXPECT_FALSE(c->decreaseQuantityButton->gameObject()->activeSelf()) << "no decrease at 1";
    order->OnIncreaseQuantity();
    order->OnIncreaseQuantity();
    EXPECT_TRUE(c->decreaseQuantityButton->gameObject()->activeSelf());
    EXPECT_EQ(c->quantity->text(), "3");
    EXPECT_EQ(c->price->text(), std::to_string(3 * order->partPrice));
    order->OnOrder();
    Frames(2);
    EXPECT_EQ(GlobalData::coins(), 5000 - 3 * order->partPrice);
    auto due = DeliveryData::GetPartDeliveries(wheel->Name);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0], due[2]) << "one due time for the whole order";
    float expected = parts->GetPartDetails(wheel->Name)->deliveryMultiplier *
                     Manager::Get<Common::Managers::ModelManager>()->jobsBalance->DeliveryTime();
    EXPECT_NEAR(std::chrono::duration<double>(due[0] - now).count(), expected, 100)
        << "within the store's rounding";
    EXPECT_EQ(Current(), "PartsShopState");
}

TEST_F(WorkshopGameTest, PendingDeliveryLineShowsTheStockAndTheTimeToTheNextUnit) {
    auto* parts = GameConfig::partsConfig.Get();
    Part* wheel = parts->GetPart("左后钢制车轮");
    GlobalData::AddPart(wheel->Name);
    auto* line = OpenOrder(wheel)->connector()->deliveryInfo.Get();
    EXPECT_EQ(line->text(), "x1");
    // A due time the store keeps exactly.
    LocalDateTime due = LocalTime::DefaultDate() + std::chrono::duration<double>(3.0e8);
    LocalTime::SetNowOverride(due - std::chrono::seconds(65));
    DeliveryData::AddDelivery(wheel->Name, due, 1);
    Frames(3);
    EXPECT_EQ(line->text(), "x1 (交货时间 01:05)");
}

// Every part once, under the header of its own area; every unlocked part before every locked one, and
// catalogue order within each; each row with its unit price and the time an order takes.
TEST_F(WorkshopGameTest, ThePartsShopGroupsPartsByAreaUnlockedFirstWithPriceAndDeliveryTime) {
    machine()->SetState<PartsShopState>();
    Frames(2);
    auto* shop = Screen<PartsShopState>()->connector();
    auto* parts = GameConfig::partsConfig.Get();
    auto all = parts->GetAllParts();
    ASSERT_EQ(shop->partShopItems.size(), all.size());
    std::map<const Part*, std::string> areaOf;
    for (const auto& area : parts->partGroups)
        for (const auto& slot : area.parts)
            for (const auto& part : slot->Parts) areaOf[part.get()] = WorkshopUi::PartDisplayName(area.name);
    std::string header;
    bool lockedSeen = false;
    int lastIndex[2] = {-1, -1};
    std::size_t item = 0;
    for (auto* row : std::vector<eng::Transform*>(shop->partItemParent->children())) {
        auto* part = row->gameObject()->GetComponent<GameUI::PartShopItem>();
        if (part == nullptr) {
            auto* translate =
                row->gameObject()->GetComponentInChildren<Common::Localization::TranslateText>(true);
            ASSERT_NE(translate, nullptr);
            header = translate->Compose(translate->defaultText);
            continue;
        }
        ASSERT_LT(item, shop->partShopItems.size());
        EXPECT_EQ(part, shop->partShopItems[item++].Get()) << "the rows in the order of the list";
        bool locked = part->state == GameUI::PartShopItem::State::NEED_UPGRADE;
        EXPECT_EQ(header, locked ? areaOf[part->part] + "（需要工具）" : areaOf[part->part])
            << part->part->Name;
        EXPECT_FALSE(lockedSeen && !locked)
            << part->part->Name << " is unlocked but listed after a locked part";
        lockedSeen = lockedSeen || locked;
        int index = static_cast<int>(std::find(all.begin(), all.end(), part->part) - all.begin());
        EXPECT_GT(index, lastIndex[locked]) << "catalogue order within each group";
        lastIndex[locked] = index;
        // Rows out of sight are switched off and draw their texts once shown: read what they will show.
        auto shows = [](const eng::Handle<eng::Text>& line) {
            auto* translate = line->GetComponent<Common::Localization::TranslateText>();
            return translate->Compose(translate->defaultText);
        };
        EXPECT_EQ(shows(part->price), "价格 " + std::to_string(WorkshopUi::PartUnitPrice(part->part->Price)));
        EXPECT_EQ(shows(part->deliveryTime),
                  "交货时间 " + LocalTime::TimeToString(WorkshopUi::PartDeliverySeconds(part->part->Name)));
    }
    EXPECT_TRUE(lockedSeen) << "a new player has locked parts";
    // Only the rows near the viewport are laid out: the far end of the list is switched off.
    EXPECT_FALSE(shop->rows.IsShown(shop->rows.size() - 1));
    EXPECT_TRUE(shop->rows.IsShown(0));
}

// From the replace screen the shop opens in job mode on the part the job needs: its row is marked and
// in sight, a row ordered from there keeps the job's clock, and back leads to the replace screen.
TEST_F(WorkshopGameTest, TheShopOpenedFromTheReplaceScreenShowsAndMarksThePartTheJobNeeds) {
    StartJob();
    Part* wheel = Fitted("WheelRL");
    auto parameter = std::make_shared<ReplacePartStateStartParameter>();
    parameter->part = wheel;
    machine()->PushState<ReplacePartState>(parameter);
    Frames(2);
    Screen<ReplacePartState>()->connector()->shopButton->Press();
    Frames(3);
    ASSERT_EQ(Current(), "PartsShopState");
    auto* shop = Screen<PartsShopState>();
    GameUI::PartShopItem* needed = shop->NeededItem();
    ASSERT_NE(needed, nullptr);
    EXPECT_EQ(needed->part->Name, wheel->Name);
    int marked = 0;
    for (auto& item : shop->connector()->partShopItems) marked += item->neededGO->activeSelf() ? 1 : 0;
    EXPECT_EQ(marked, 1);
    eng::UiRect view = shop->connector()->partListViewport->screenRect();
    eng::UiRect row = needed->gameObject()->transformAs<eng::RectTransform>()->screenRect();
    EXPECT_TRUE(needed->gameObject()->activeSelf());
    EXPECT_GE(row.yMin(), view.yMin());
    EXPECT_LE(row.yMax(), view.yMax()) << "scrolled into sight";
    EXPECT_FALSE(shop->connector()->rows.IsShown(0)) << "the wheel lies far down the list";

    Tap(Centre(needed->button.Get()));
    Frames(2);
    ASSERT_EQ(Current(), "OrderPartState");
    EXPECT_TRUE(Screen<OrderPartState>()->canLose()) << "the job clock runs on";
    Screen<OrderPartState>()->OnCancel();
    Frames(2);
    ASSERT_EQ(Current(), "PartsShopState");
    machine()->PopState();  // the top bar's back in job mode
    Frames(2);
    EXPECT_EQ(Current(), "ReplacePartState");

    machine()->SetState<PartsShopState>();  // from the hub: nothing is marked
    Frames(2);
    EXPECT_EQ(Screen<PartsShopState>()->NeededItem(), nullptr);
}

// The order screen says how long an order takes before it is placed; a tool row shows the tool on its
// way with the time left until it has come.
TEST_F(WorkshopGameTest, DeliveryTimesShowBeforeOrderingAndToolRowsShowOnTheWayThenOwned) {
    Part* wheel = GameConfig::partsConfig->GetPart("左后钢制车轮");
    auto* order = OpenOrder(wheel);
    EXPECT_EQ(order->connector()->deliveryTime->text(),
              "订购后 " + LocalTime::TimeToString(WorkshopUi::PartDeliverySeconds(wheel->Name)) + " 送达");

    Tool* first = GameConfig::upgradesConfig->toolsDetails[0].Get();
    DeliveryData::AddDelivery(first->toolName, now + std::chrono::seconds(125), 1);
    machine()->SetState<ToolsShopState>();
    Frames(2);
    auto* row = Screen<ToolsShopState>()->connector()->toolShopItems[0].Get();
    EXPECT_TRUE(row->onTheWayGO->activeSelf());
    EXPECT_FALSE(row->canBuyGO->activeSelf()) << "the badge takes the buy badge's place";
    EXPECT_EQ(row->onTheWayText->text(), "在路上 02:05");
    LocalTime::SetNowOverride(now + std::chrono::seconds(126));
    Frames(3);
    row = Screen<ToolsShopState>()->connector()->toolShopItems[0].Get();
    EXPECT_FALSE(row->onTheWayGO->activeSelf());
    EXPECT_EQ(GlobalData::PartCount(first->toolName), 1);
}

TEST_F(WorkshopGameTest, TheFirstToolIsNeverLockedAndOrderingOneOffersInstantDelivery) {
    auto* upgrades = GameConfig::upgradesConfig.Get();
    ASSERT_GE(upgrades->toolsDetails.size(), 2u);
    machine()->SetState<ToolsShopState>();
    Frames(2);
    auto* shop = Screen<ToolsShopState>();
    using S = GameUI::ToolShopItem::State;
    EXPECT_EQ(shop->connector()->toolShopItems[0]->state, S::CAN_BUY);
    EXPECT_EQ(shop->connector()->toolShopItems[1]->state, S::LOCKED);

    Tool* first = upgrades->toolsDetails[0].Get();
    GlobalData::SetCoins(upgrades->GetToolPrice(first) + upgrades->GetToolGetItNowPrice(first));
    auto parameter = std::make_shared<OrderToolStateStartParameter>();
    parameter->tool = first;
    machine()->PushState<OrderToolState>(parameter);
    Frames(2);
    auto* order = Screen<OrderToolState>();
    order->OnOrder();
    Frames(2);
    EXPECT_EQ(Current(), "OrderToolState") << "the order screen stays open";
    EXPECT_TRUE(order->isOrdered);
    EXPECT_EQ(order->connector()->price->text(), std::to_string(upgrades->GetToolGetItNowPrice(first)));
    Pause();                              // not the second half of a double tap
    order->connector()->onOrderButton();  // now the instant delivery
    Frames(2);
    EXPECT_EQ(GlobalData::PartCount(first->toolName), 1);
    EXPECT_EQ(GlobalData::coins(), 0);
    ASSERT_GE(machine()->stack().size(), 1u);
    EXPECT_EQ(machine()->stack().back() == shop ? "" : Current(), "GenericPopupState")
        << "back on the shop, which announces the new tool";
    EXPECT_EQ(shop->connector()->toolShopItems[0]->state, S::OWNED);
    EXPECT_EQ(shop->connector()->toolShopItems[1]->state, S::CAN_BUY);
}

// Each tool is sold only once the one before it is owned: its order screen opens from the locked row
// with the reason and a disabled button, and neither a press nor a call orders it, not even an instant
// delivery of an order that an older build let through.
TEST_F(WorkshopGameTest, TheToolChainCannotBeSkipped) {
    auto* upgrades = GameConfig::upgradesConfig.Get();
    const auto& tools = upgrades->toolsDetails;
    ASSERT_GE(tools.size(), 3u);
    GlobalData::SetCoins(100000);
    machine()->SetState<ToolsShopState>();
    Frames(2);
    auto* shop = Screen<ToolsShopState>();
    for (std::size_t i = 1; i < tools.size(); ++i) {
        SCOPED_TRACE(tools[i]->toolName);
        Pause();
        Tap(Centre(shop->connector()->toolShopItems[i]->button.Get()));
        Frames(2);
        ASSERT_EQ(Current(), "OrderToolState") << "a locked row opens its order screen";
        auto* order = Screen<OrderToolState>();
        auto* c = order->connector();
        EXPECT_TRUE(c->lockInfo->gameObject()->activeSelf());
        EXPECT_EQ(c->lockInfo->text(),
                  "先买上一件工具：" + WorkshopUi::PartDisplayName(tools[i - 1]->toolName));
        EXPECT_FALSE(Enabled(c->orderButton));
        Tap(Centre(c->orderButton.Get()));
        Pause();
        order->OnOrder();
        DeliveryData::AddDelivery(tools[i]->toolName, now + std::chrono::hours(1), 1);
        Frames(2);
        Pause();
        order->OnGetItNow();
        Frames(2);
        EXPECT_EQ(GlobalData::coins(), 100000) << "nothing charged";
        EXPECT_EQ(GlobalData::PartCount(tools[i]->toolName), 0);
        EXPECT_EQ(DeliveryData::GetPartDeliveries(tools[i]->toolName).size(), 1u) << "only the planted one";
        prefs.DeleteKey(DeliveryData::DELIVERIES_KEY);

        GlobalData::AddPart(tools[i - 1]->toolName);  // the previous tool arrives
        Frames(1);
        EXPECT_FALSE(c->lockInfo->gameObject()->activeSelf());
        EXPECT_TRUE(Enabled(c->orderButton)) << "unlocked while the screen is open";
        machine()->PopStatesUntil<ToolsShopState>();  // the order screen and the tool's announcement
        Frames(2);
    }
}

// A part of a slot that waits for a tool (the shop's "需要工具" rows) names the tool and cannot be
// ordered from the shop until the tool is owned; ordered for the job's car from the replace screen it
// is never locked.
TEST_F(WorkshopGameTest, ALockedPartNamesItsToolAndCannotBeOrderedFromTheShop) {
    auto* parts = GameConfig::partsConfig.Get();
    auto* upgrades = GameConfig::upgradesConfig.Get();
    Part* locked = nullptr;
    for (Part* part : parts->GetAllParts())
        if (!upgrades->IsPartUnlocked(parts->GetPartDetails(part->Name)->GroupName)) locked = part;
    ASSERT_NE(locked, nullptr) << "a new player has locked parts";
    Tool* tool = upgrades->GetToolUnlockingPart(parts->GetPartDetails(locked->Name)->GroupName);
    GlobalData::SetCoins(5000);
    auto* order = OpenOrder(locked);
    auto* c = order->connector();
    EXPECT_EQ(c->lockInfo->text(), "需要工具：" + WorkshopUi::PartDisplayName(tool->toolName));
    EXPECT_TRUE(c->lockInfo->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(c->increaseQuantityButton)) << "no quantity to choose";
    EXPECT_FALSE(Enabled(c->orderButton));
    Tap(Centre(c->orderButton.Get()));
    order->OnOrder();
    Frames(2);
    EXPECT_EQ(GlobalData::coins(), 5000);
    EXPECT_TRUE(DeliveryData::GetPartDeliveries(locked->Name).empty());
    EXPECT_EQ(Current(), "OrderPartState");

    for (auto& t : upgrades->toolsDetails) GlobalData::AddPart(t->toolName);  // every tool arrives
    Frames(1);
    EXPECT_FALSE(c->lockInfo->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(c->increaseQuantityButton));
    EXPECT_TRUE(Enabled(c->orderButton));
    for (auto& t : upgrades->toolsDetails) GlobalData::RemovePart(t->toolName);

    machine()->PopStatesUntil<PartsShopState>();
    Frames(2);
    auto parameter = std::make_shared<OrderPartStateStartParameter>();
    parameter->part = locked;
    parameter->isGameplay = true;
    machine()->PushState<OrderPartState>(parameter);
    Frames(2);
    EXPECT_EQ(order->RequiredTool(), nullptr);
    auto* forTheJob = order->connector();  // a fresh copy of the screen's UI
    EXPECT_FALSE(forTheJob->lockInfo->gameObject()->activeSelf());
    EXPECT_TRUE(Enabled(forTheJob->orderButton));
}

// One press of a buy button buys once, however quickly a second tap follows: two fingers in one
// frame, or a second tap one or two frames later on the button that the first press turned into the
// instant delivery (or that the first press closed). Every price shown is what the next press charges.
TEST_F(WorkshopGameTest, ADoubleTapOnABuyButtonBuysOnce) {
    auto* upgrades = GameConfig::upgradesConfig.Get();
    Tool* first = upgrades->toolsDetails[0].Get();
    const int toolPrice = upgrades->GetToolPrice(first), instant = upgrades->GetToolGetItNowPrice(first);
    Part* wheel = GameConfig::partsConfig->GetPart("左后钢制车轮");
    for (int gap : {0, 1, 2}) {
        SCOPED_TRACE("clicks " + std::to_string(gap) + " frames apart");
        prefs.DeleteAll();
        GlobalData::SetCoins(1000);
        CloseAllScreens();
        machine()->PushState<ToolsShopState>();
        Frames(2);
        Tap(Centre(Screen<ToolsShopState>()->connector()->toolShopItems[0]->button.Get()));
        Frames(2);
        ASSERT_EQ(Current(), "OrderToolState");
        auto* c = Screen<OrderToolState>()->connector();
        EXPECT_EQ(c->priceCaption->text(), "价格");
        EXPECT_EQ(c->price->text(), std::to_string(toolPrice));
        DoubleTap(Centre(c->orderButton.Get()), gap);
        Frames(3);
        EXPECT_EQ(GlobalData::coins(), 1000 - toolPrice) << "ordered once, the instant delivery not bought";
        EXPECT_EQ(DeliveryData::GetPartDeliveries(first->toolName).size(), 1u);
        EXPECT_EQ(GlobalData::PartCount(first->toolName), 0);
        ASSERT_EQ(Current(), "OrderToolState");
        EXPECT_EQ(c->priceCaption->text(), "现在获取!");
        EXPECT_EQ(c->price->text(), std::to_string(instant));
        auto* label = c->orderButton->GetComponentInChildren<eng::Text>(true);
        EXPECT_EQ(label->text(), "现在获取! ($" + std::to_string(instant) + ")");
        Pause();
        DoubleTap(Centre(c->orderButton.Get()), gap);  // a deliberate press, doubled again
        Frames(3);
        EXPECT_EQ(GlobalData::coins(), 1000 - toolPrice - instant);
        EXPECT_EQ(GlobalData::PartCount(first->toolName), 1);

        CloseAllScreens();  // the tools shop and the new tool's announcement
        auto* order = OpenOrder(wheel);
        const int partPrice = order->partPrice;
        DoubleTap(Centre(order->connector()->orderButton.Get()), gap);
        Frames(3);
        EXPECT_EQ(GlobalData::coins(), 1000 - toolPrice - instant - partPrice);
        EXPECT_EQ(DeliveryData::GetPartDeliveries(wheel->Name).size(), 1u);
        EXPECT_EQ(Current(), "PartsShopState") << "the second tap opens no row of the list below either";
    }
}

// On the replace screen too: a doubled instant delivery hurries one batch and charges once, and a doubled
// use fits one part and takes one from stock.
TEST_F(WorkshopGameTest, ADoubleTapOnTheReplaceScreensButtonsActsOnce) {
    auto* overview = StartJob();
    Part* wheel = Fitted("WheelRL");
    DeliveryData::AddDelivery(wheel->Name, now + std::chrono::seconds(600), 1);
    DeliveryData::AddDelivery(wheel->Name, now + std::chrono::seconds(900), 1);
    GlobalData::AddPart(wheel->Name);
    GlobalData::SetCoins(1000);
    overview->currentSelection = wheel;
    overview->OnReplaceElement();
    Frames(2);
    ASSERT_EQ(Current(), "ReplacePartState");
    auto* c = Screen<ReplacePartState>()->connector();
    const int price = Screen<ReplacePartState>()->getInstantPrice;
    DoubleTap(Centre(c->getInstantlyButton.Get()), 1);
    Frames(2);
    EXPECT_EQ(GlobalData::coins(), 1000 - price);
    EXPECT_EQ(GlobalData::PartCount(wheel->Name), 2) << "one batch, the later one still on its way";
    EXPECT_EQ(DeliveryData::GetPartDeliveries(wheel->Name).size(), 1u);
    Pause();
    DoubleTap(Centre(c->useButton.Get()), 0);
    Frames(2);
    EXPECT_EQ(GlobalData::PartCount(wheel->Name), 1) << "one part fitted, one taken from stock";
    EXPECT_EQ(wheel->Health, 100);
}

}  // namespace
