/*
 * Pins down what the catalogue answers once tools are owned, and how the helper functions over
 * parts, texts, difficulty and paint behave at their edges. The fixture's SetUp fills three areas
 * and three tools whose slot lists overlap on purpose; tests then mark tools as owned through the
 * preference store and query upgrades and parts. Ownership is a count above zero stored under the
 * tool's name, so clearing the store resets it. Logged warnings and errors are captured and
 * compared as exact lists.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/economy/CatalogueTools.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

class CatalogueRulesTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        SetCatalogue({
            {"车身", Part::PartType::Body, 5, {{"Bumper", "", {{"保险杠", 50}}}}},
            {"左后轮",
             Part::PartType::WheelRL,
             8,
             {{"HubRL", "", {{"轮毂", 80}}},
              {"BrakeDiscRL", "HubRL", {{"刹车盘", 60}}},
              {"WheelRL", "BrakeDiscRL", {{"钢轮", 90}, {"铝轮", 150}}}}},
            {"发动机",
             Part::PartType::Engine,
             12,
             {{"Block", "", {{"缸体", 300}}}, {"Head", "Block", {{"缸盖", 400}}}}},
        });
        // HubRL is listed by A and B, and Head by B and C, so each needs both of its tools.
        // CatalogueCheck refuses such sharing, but the unlock rules must still give a definite
        // answer for it. Bumper and WheelRL are listed by none.
        SetTools({{"A", {"BrakeDiscRL", "HubRL"}}, {"B", {"Block", "Head", "HubRL"}}, {"C", {"Head"}}});
    }
};

TEST_F(CatalogueRulesTest, UnlockRulesFollowEveryListingToolWhateverTheBuyingOrder) {
    struct Case {
        std::vector<std::string> owned;
        std::map<std::string, bool> unlocked;
    };
    // A slot is open when all tools listing it are owned, and so also when no tool lists it.
    // WheelRL is open without tools although the BrakeDiscRL it depends on is locked: the answer
    // comes from the tool lists and not from the dependency chain. With A alone, HubRL stays
    // locked because B lists it too.
    const Case cases[] = {
        {{},
         {{"Bumper", true}, {"WheelRL", true}, {"BrakeDiscRL", false}, {"HubRL", false}, {"Head", false}}},
        {{"A"}, {{"BrakeDiscRL", true}, {"HubRL", false}, {"Block", false}}},
        // Owned out of order: C alone opens nothing that B also lists.
        {{"C"}, {{"Head", false}, {"Block", false}, {"BrakeDiscRL", false}}},
        {{"B", "C"}, {{"Head", true}, {"Block", true}, {"HubRL", false}, {"BrakeDiscRL", false}}},
        {{"A", "B"}, {{"HubRL", true}, {"Head", false}}},
        {{"A", "B", "C"}, {{"HubRL", true}, {"Head", true}, {"Bumper", true}}},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        for (auto& t : c.owned) prefs.SetInt(t, 1);
        for (auto& [slot, expected] : c.unlocked)
            EXPECT_EQ(upgrades->IsPartUnlocked(slot), expected)
                << slot << " with " << c.owned.size() << " tools";
    }
}

TEST_F(CatalogueRulesTest, NextToolMaxDifficultyAndAllUnlockedUseTheToolOrder) {
    struct Case {
        std::vector<std::string> owned;
        const char* next;
        float maxDifficulty;  // defaults for three tools: k / 2, 0.14 without a tool
        bool all;
    };
    // The next tool is the first one not owned, while the difficulty comes from the last one
    // owned. With A and C owned the next is B, yet C is the third tool, so k is 3 and the limit 3
    // / 2 = 1.5.
    const Case cases[] = {
        {{}, "A", 0.14f, false},
        {{"C"}, "A", 1.5f, false},  // the last owned tool decides, not how
                                    // many are owned
        {{"A", "C"}, "B", 1.5f, false},
        {{"A"}, "B", 0.5f, false},
        {{"A", "B", "C"}, nullptr, 1.5f, true},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        for (auto& t : c.owned) prefs.SetInt(t, 1);
        Tool* next = upgrades->GetNextToUnlockTool();
        if (c.next == nullptr)
            EXPECT_EQ(next, nullptr);
        else
            ASSERT_NE(next, nullptr) << c.next;
        // The check for a null next does not end the test when it fails, so this guard keeps a
        // null c.next out of the string comparison.
        if (next != nullptr && c.next != nullptr) {
            EXPECT_EQ(next->toolName, c.next);
        }
        EXPECT_FLOAT_EQ(upgrades->GetMaxDifficulty(), c.maxDifficulty);
        EXPECT_EQ(upgrades->AllToolsUnlocked(), c.all);
    }
    // A count of 0 or below is not owned.
    prefs.DeleteAll();
    prefs.SetInt("A", 0);
    prefs.SetInt("B", -1);
    EXPECT_EQ(upgrades->GetNextToUnlockTool()->toolName, "A");
    // With no tools at all there is nothing left to unlock, so the answer is true.
    EXPECT_TRUE(eng::GameObject::Create("NoTools")->AddComponent<UpgradesConfig>()->AllToolsUnlocked());
}

TEST_F(CatalogueRulesTest, NextToBeUnlockedOnlyCountsTheNextTool) {
    // HubRL counts although A would not open it alone: being listed by the next tool is enough.
    EXPECT_TRUE(upgrades->IsPartNextToBeUnlocked("HubRL"));
    EXPECT_FALSE(upgrades->IsPartNextToBeUnlocked("Head"));  // C lists it, but A comes first
    Own({"A"});
    EXPECT_TRUE(upgrades->IsPartNextToBeUnlocked("Head"));
    EXPECT_FALSE(upgrades->IsPartNextToBeUnlocked("BrakeDiscRL"));
    std::vector<std::string> names;
    for (auto* area : parts->GetNextToUnlockPartGroups()) names.push_back(area->name);
    // B is next and lists HubRL, Block and Head, so the wheel and engine areas appear, in
    // catalogue order. The bodywork has no slot on B's list.
    EXPECT_EQ(names, (std::vector<std::string>{"左后轮", "发动机"}));
    // Together with A these complete the set, and without a next tool the list is empty.
    Own({"B", "C"});
    EXPECT_TRUE(parts->GetNextToUnlockPartGroups().empty());
}

TEST_F(CatalogueRulesTest, ToolPricesUseTheOneBasedToolId) {
    Tool* b = upgrades->toolsDetails[1].Get();
    // B has index 1 but tool id 2, and the three figures below are worked out from the id. Mixing
    // the two up would shift the price and delivery time by one tool.
    EXPECT_EQ(upgrades->GetIndexOf(b), 1);
    EXPECT_EQ(upgrades->GetIndexOf(nullptr), -1);
    EXPECT_EQ(upgrades->GetToolPrice(b), 200);
    EXPECT_EQ(upgrades->GetToolDeliveryTime(b), 60);
    EXPECT_EQ(upgrades->GetToolGetItNowPrice(b), 100);
}

TEST_F(CatalogueRulesTest, UnlockedAreasNeedOneUnlockedSlot) {
    std::vector<std::string> names;
    for (auto* area : parts->GetUnlockedPartGroups()) names.push_back(area->name);
    EXPECT_EQ(names, (std::vector<std::string>{"车身", "左后轮"}));  // the wheel slot needs no tool
    // B opens Block, which is enough for the engine area to appear although Head still waits for
    // C.
    Own({"B"});
    names.clear();
    for (auto* area : parts->GetUnlockedPartGroups()) names.push_back(area->name);
    EXPECT_EQ(names, (std::vector<std::string>{"车身", "左后轮", "发动机"}));
}

TEST_F(CatalogueRulesTest, IndicesResolveANameListedTwiceToTheLaterSlot) {
    // The same part name stands in two slots at different prices, 90 and 95, so the result shows
    // which slot the index kept.
    SetCatalogue({
        {"左后轮", Part::PartType::WheelRL, 8, {{"WheelRL", "", {{"通用轮", 90}}}, {"Empty", "", {}}}},
        {"右后轮", Part::PartType::WheelRR, 8, {{"WheelRR", "", {{"通用轮", 95}}}}},
    });
    ASSERT_NE(parts->GetPartDetails("通用轮"), nullptr);
    EXPECT_EQ(parts->GetPartDetails("通用轮")->GroupName, "WheelRR");
    EXPECT_EQ(parts->GetPart("通用轮")->Price, 95);
    // Slots are indexed by their own name, so WheelRL still leads to its area although its only
    // part now resolves to WheelRR.
    EXPECT_EQ(parts->GetPartGroup("WheelRL")->name, "左后轮");
    EXPECT_EQ(parts->GetAllParts().size(), 2u);  // listed twice, returned twice
    EXPECT_TRUE(errors.empty());
    // A slot without parts is not indexed; unknown names log and give null.
    EXPECT_EQ(parts->GetPartGroup("Empty"), nullptr);
    EXPECT_EQ(parts->GetPart("没有"), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"Couldn't find part: Empty", "Couldn't find part: 没有"}));
    EXPECT_EQ(parts->GetPartGroupName(Part::PartType::WheelRR), "右后轮");
    // A part type without an area throws, unlike the lookups by name, which log an error and
    // return null.
    EXPECT_THROW(parts->GetPartGroupName(Part::PartType::Engine), std::out_of_range);
}

class StubTexts final : public ITextSource {
public:
    std::map<std::string, std::string> texts;
    // An unknown key gives an empty text, which is how the job lists notice their end. The key is
    // copied into a string because this map cannot be searched with a string_view.
    std::string GetText(std::string_view key) const override {
        auto it = texts.find(std::string(key));
        return it == texts.end() ? std::string() : it->second;
    }
};

TEST_F(CatalogueRulesTest, JobTextListsStopAtTheFirstMissingKeyAndFollowTheLanguage) {
    StubTexts texts;
    EconomyInputs::SetTranslations(&texts);
    // Keys are numbered from 0 and read until one has no text: goodjob.2 is absent, so goodjob.3
    // is not reached. Where number 0 itself has no text, the list falls back to a single default
    // text, as for badjob.
    texts.texts = {{"jobs.goodjob.0", "好"},
                   {"jobs.goodjob.1", "很好"},
                   {"jobs.goodjob.3", "跳过"},
                   {"jobs.description.exhaustsystem.0", "排气声大"},
                   {"jobs.badjob.0", ""}};
    EXPECT_EQ(jobs->jobSuccessTexts(), (std::vector<std::string>{"好", "很好"}));
    EXPECT_EQ(jobs->jobFailureTexts(),
              (std::vector<std::string>{"我的车还坏了"}));  // empty counts as missing
    EXPECT_EQ(jobs->JobDescriptions(Part::PartType::ExhaustSystem), (std::vector<std::string>{"排气声大"}));
    EXPECT_EQ(jobs->JobDescriptions(Part::PartType::None), (std::vector<std::string>{"我的车需要车身维修"}));
    EXPECT_EQ(jobs->JobDescriptions(Part::PartType::WheelRL),
              (std::vector<std::string>{"我认为左后轮刹车坏了"}));
    // The lists are built from the text source on each read, so replacing a text needs no reload.
    texts.texts["jobs.goodjob.0"] = "Good";  // a language switch shows on the next read
    EXPECT_EQ(jobs->jobSuccessTexts().front(), "Good");
    EXPECT_EQ(JobsConfig::keyDescription(2, Part::PartType::WheelFL), "jobs.description.wheelfl.2");
    // The source is a local object held by pointer, so it must be taken out before this function
    // returns.
    EconomyInputs::SetTranslations(nullptr);
}

TEST(CatalogueToolsTest, ToEnumCutsTheClampedValueInThirds) {
    using D = Mechanic::Difficulties;
    // The values just beside 1/3 and 2/3 fix the two borders: 0.33 is still EASY and 0.34 already
    // MEDIUM. Outside the range, -2 is treated as 0 and 7 as 1.
    const std::pair<float, D> cases[] = {{-2, D::EASY},      {0, D::EASY},       {0.33f, D::EASY},
                                         {0.34f, D::MEDIUM}, {0.66f, D::MEDIUM}, {0.67f, D::HARD},
                                         {1, D::HARD},       {7, D::HARD}};
    for (auto [value, expected] : cases) EXPECT_EQ(CatalogueTools::ToEnum(value), expected) << value;
    // NaN passes unchanged through ordinary clamping and has no defined conversion to an integer,
    // so it needs a settled result of its own.
    EXPECT_EQ(CatalogueTools::ToEnum(std::numeric_limits<float>::quiet_NaN()), D::EASY);
}

TEST_F(CatalogueRulesTest, RandomPickWarnsOnEmptyAndCarsListPartsOnce) {
    EXPECT_EQ(CatalogueTools::Random(std::vector<int>{}), nullptr);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Array is null or empty"}));
    auto a = std::make_shared<CarModel>();
    auto b = std::make_shared<CarModel>();
    auto slot = [](std::string name, std::vector<std::string> partNames) {
        auto s = std::make_shared<PartGroup>();
        s->GroupName = std::move(name);
        for (auto& n : partNames) s->Parts.push_back(std::make_shared<Part>(Part{.Name = n}));
        return s;
    };
    // Both cars have a WheelRL slot and share one part name. GetParts drops the second 铝轮 but
    // keeps 赛车轮, so it looks into the slots of both cars and removes repeats by part name, in
    // order of first appearance.
    a->partGroups = {slot("WheelRL", {"钢轮", "铝轮"})};
    b->partGroups = {slot("WheelRL", {"铝轮", "赛车轮"}), slot("Muffler", {"消声器"})};
    std::vector<std::string> names;
    for (auto& p : CatalogueTools::GetParts({a, b})) names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"钢轮", "铝轮", "赛车轮", "消声器"}));
    auto groups = CatalogueTools::GetPartGroups({a, b});
    ASSERT_EQ(groups.size(), 2u);
    // This is the reverse of the part indices, where a later entry replaces an earlier one.
    EXPECT_EQ(groups[0], a->partGroups[0]);  // the first occurrence of a slot name wins
}

TEST_F(CatalogueRulesTest, PaintGoesOnEverySharedMaterialNamedLikeThePaint) {
    auto paint = eng::Material::Create("_X/Vertex Color", "CarPaint");
    auto darkPaint = eng::Material::Create("_X/Vertex Color", "CarPaintDark");
    auto glass = eng::Material::Create("_X/Vertex Color", "Glass");
    // All three start white, so a material that is still white at the end was not touched.
    for (auto& m : {paint, darkPaint, glass}) m->SetColor(eng::vec4(1));
    auto* car = eng::GameObject::Create("Car");
    auto* door = eng::GameObject::Create("Door", car->transform());
    door->AddComponent<eng::MeshRenderer>(paint);
    auto* window = eng::GameObject::Create("Window", door->transform());
    // Renderers may have an empty material slot, which the painting has to step over. The window
    // also hangs two levels below the car, so the search must go deeper than direct children.
    window->AddComponent<eng::MeshRenderer>()->SetSharedMaterials({glass, darkPaint, nullptr});
    auto* bonnet = eng::GameObject::Create("Bonnet", car->transform());
    bonnet->SetActive(false);  // a part not fitted now is painted too
    bonnet->AddComponent<eng::MeshRenderer>(paint);

    const eng::vec4 red(0.9f, 0.1f, 0.1f, 1);
    // Painting changes the shared material itself, which is why the checks look at the materials
    // and not at the renderers.
    CatalogueTools::ApplyColorToCar(car, {red, "CarPaint", nullptr, {}});
    EXPECT_EQ(paint->color(), red);
    EXPECT_EQ(darkPaint->color(), red);  // its name contains the paint's
    EXPECT_EQ(glass->color(), eng::vec4(1));

    // A texture, when the variation has one, replaces the colour change.
    auto stripes = eng::Texture2D::Create(2, 2);
    // The blue given here must not arrive: the paint keeps the red of the first call and only
    // gains the texture.
    CatalogueTools::ApplyColorToCar(car, {eng::vec4(0, 0, 1, 1), "CarPaint", stripes, {}});
    EXPECT_EQ(paint->mainTexture(), stripes);
    EXPECT_EQ(paint->color(), red);
    EXPECT_EQ(glass->mainTexture(), nullptr);
}

}  // namespace
