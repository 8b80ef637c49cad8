// The shipped catalogue loads, passes its checks and gives sound jobs for every set of owned tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "content/assembly/CatalogueScene.h"
#include "content/catalogue/CatalogueData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "game/economy/EconomyInputs.h"
#include "game/economy/GameConfig.h"
#include "game/economy/JobsConfig.h"
#include "game/economy/JobsGenerator.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/NameTranslations.h"
#include "game/workshop/CarForAssembling.h"

using namespace Gameplay;

namespace {

// Builds the catalogue and the game config anew for each test. The preferences are registered
// before the config is built, and tests own a tool by storing 1 under its name there. parts() and
// upgrades() dereference static pointers of GameConfig, so they are for use after SetUp.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    eng::Runtime runtime{eng::RuntimeConfig{.seed = 99u}};
    eng::Prefs prefs{""};
    GameConfig* config = nullptr;

    void SetUp() override {
        runtime.SetService<eng::Prefs>(&prefs);
        content::RegisterCatalogue();
        config = content::BuildGameConfig()->GetComponent<GameConfig>();
    }
    const PartsConfig& parts() const { return *GameConfig::partsConfig; }
    const UpgradesConfig& upgrades() const { return *GameConfig::upgradesConfig; }

    // Every slot mounted on this one, over the whole catalogue, and their dependants.
    void ForSubtree(const PartGroup& slot, const std::function<void(const PartGroup&)>& visit) const {
        // Visits the slot before what is mounted on it: from HubRL it goes on to BrakeDiscRL, then
        // to the wheel on that disc. The recursion ends only because the mounting tree has no
        // cycle.
        visit(slot);
        for (auto* d : parts().DependantsOf(slot.GroupName)) ForSubtree(*d, visit);
    }
};

TEST_F(ShippedCatalogueTest, HoldsWhatTheGameNeeds) {
    const auto& data = content::CatalogueData::Shipped();
    std::set<Part::PartType> types;
    std::set<std::string> names;
    for (auto& area : parts().partGroups) {
        types.insert(area.groupType);
        EXPECT_GE(area.parts.size(), 3u) << area.name;
        bool hasChild = false;
        for (auto& slot : area.parts) {
            hasChild = hasChild || !slot->Dependency.empty();
            for (auto& part : slot->Parts) {
                // The set spans all areas, so a name used twice anywhere fails. Names must be
                // unique because GetPartDetails looks parts up by them.
                EXPECT_TRUE(names.insert(part->Name).second) << part->Name;
                EXPECT_GE(part->Price, 20) << part->Name;
                EXPECT_LE(part->Price, 400) << part->Name;
            }
        }
        // Outside the body, at least one slot of an area must depend on another.
        if (area.groupType != Part::PartType::Body) {
            EXPECT_TRUE(hasChild) << area.name << " has no mounting tree";
        }
    }
    // Comparing whole sets catches an unexpected area type as well as a missing one.
    EXPECT_EQ(types, (std::set<Part::PartType>{Part::PartType::Body, Part::PartType::WheelFL,
                                               Part::PartType::WheelFR, Part::PartType::WheelRL,
                                               Part::PartType::WheelRR, Part::PartType::Engine,
                                               Part::PartType::ExhaustSystem}));
    // A wheel sits on its disc, the disc on its hub.
    EXPECT_EQ(parts().GetPartDetails("左后钢制车轮")->Dependency, "BrakeDiscRL");
    EXPECT_EQ(parts().GetPartDetails("左后刹车盘")->Dependency, "HubRL");
    EXPECT_GE(upgrades().toolsDetails.size(), 4u);
    EXPECT_GE(config->garageDetails.size(), 3u);
    EXPECT_GE(config->cars.size(), 3u);
    EXPECT_GE(GameConfig::jobsConfig->customerPhotos.size(), 12u);
    for (auto& car : config->cars) EXPECT_GE(car->colorVariations.size(), 4u) << car->name;
    EXPECT_EQ(data.garages.front().scene, "Garage0");
}

TEST_F(ShippedCatalogueTest, EachToolUnlocksSomethingTheOnesBeforeItDidNot) {
    // Starts with the slots that need no tool. Tools are then added in list order and kept, so the
    // set holds what the player can reach after each purchase.
    std::set<std::string> open;
    for (auto& area : parts().partGroups)
        for (auto& slot : area.parts)
            if (upgrades().IsPartUnlocked(slot->GroupName)) open.insert(slot->GroupName);
    for (auto& tool : upgrades().toolsDetails) {
        prefs.SetInt(tool->toolName, 1);
        // Slots already open are inserted again without effect, so the size grows only when this
        // tool opens a new one.
        std::size_t before = open.size();
        for (auto& area : parts().partGroups)
            for (auto& slot : area.parts)
                if (upgrades().IsPartUnlocked(slot->GroupName)) open.insert(slot->GroupName);
        EXPECT_GT(open.size(), before) << tool->toolName;
    }
}

TEST_F(ShippedCatalogueTest, CarsComeApartInMountingOrder) {
    for (auto& model : config->cars) {
        eng::GameObject* go = model->carTemplate->Instantiate();
        auto* car = go->GetComponent<CarForAssembling>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->carPartTypes.size(), 7u);
        int opening = 0;
        float motorPower = 0;
        for (auto& slot : car->PartGroups) {
            ASSERT_FALSE(slot->Parts.empty());
            // A slot lists alternative parts for one place, and a new car must show exactly one of
            // them.
            int shown = 0;
            for (auto& part : slot->Parts) {
                ASSERT_TRUE(part->gameobject) << part->Name;
                // Every part lies under its own area's object (nested under the part it is mounted on).
                auto* area = go->transform()->Find(PartTypeName(slot->partType));
                ASSERT_NE(area, nullptr) << slot->GroupName;
                EXPECT_TRUE(part->gameobject->transform()->IsChildOf(area)) << part->Name;
                // Reads the part's own switch, not whether its parents are active, so a part
                // nested under a hidden one is still counted for its own slot. Motor power is
                // summed inside this test because the hidden alternatives add nothing to the car.
                if (part->gameobject->activeSelf()) {
                    ++shown;
                    if (part->interactionMenu.interactionType ==
                        InteractionMenu::InteractionType::AddMotorPower)
                        motorPower += part->interactionMenu.MotorPowerAddingValue;
                }
                if (part->interactionMenu.interactionType == InteractionMenu::InteractionType::Opening) {
                    ++opening;
                    // The length ignores axis and direction: (0, -60, 0) gives 60 and passes,
                    // while a forgotten angle of zero fails.
                    EXPECT_GT(glm::length(part->interactionMenu.OpeningAngle), 30.0f) << part->Name;
                }
            }
            EXPECT_EQ(shown, 1) << slot->GroupName;
        }
        EXPECT_GE(opening, 6) << model->name;  // four doors, bonnet, boot lid
        EXPECT_GT(motorPower, 300) << model->name;
        EXPECT_NE(go->transform()->Find("CenterOfMass"), nullptr);
        EXPECT_EQ(go->transform()->Find("WheelColliders")->childCount(), 4);
        EXPECT_TRUE(car->CarChassis);
        eng::Object::DestroyImmediate(go);
    }
}

TEST_F(ShippedCatalogueTest, TenThousandJobsOverEveryToolSetStayReachable) {
    prefs.SetInt("jobs.done", 5);
    const auto& tools = upgrades().toolsDetails;
    // One bit stands for each tool, so four tools give 16 sets, and mask 5 (binary 0101) owns the
    // first and the third. The mask wraps round until 10000 jobs are made. The shift needs fewer
    // than 32 tools.
    const unsigned combos = 1u << tools.size();
    int jobs = 0, locked = 0;
    for (unsigned mask = 0; jobs < 10000; mask = (mask + 1) % combos) {
        // Writes the zeros too, since the previous round's tools, including one granted for a
        // special job, are still stored.
        for (std::size_t i = 0; i < tools.size(); ++i) prefs.SetInt(tools[i]->toolName, (mask >> i) & 1u);
        // Seeds run from 1000 to 10999, one for each job, so a failing job can be repeated alone
        // and the same tool set meets different seeds in later rounds.
        eng::Random::InitState(1000 + jobs);
        JobsGenerator::ResetTakenPhotos();
        Job job;
        ASSERT_NO_THROW(job = JobsGenerator::GenerateJob()) << "tools " << mask;
        ++jobs;
        int sum = 0;
        for (auto& broken : job.brokenCarParts) {
            sum += JobsGenerator::CalculateDepth(*broken.partGroup);
            EXPECT_GE(broken.health, 0);
            EXPECT_LE(broken.health, 80);
            // The player can take off everything in the way.
            ForSubtree(*broken.partGroup, [&](const PartGroup& s) {
                EXPECT_TRUE(upgrades().IsPartUnlocked(s.GroupName)) << s.GroupName << " with tools " << mask;
            });
        }
        // The depths of all broken slots together stay within the job's figure: depths of 3 and 4
        // need at least 7.
        EXPECT_LE(sum, job.depthSummarized);
        EXPECT_FALSE(job.customerPhoto.name.empty());
        EXPECT_GT(job.reward, 0);
        EXPECT_GT(job.timeLimitInSeconds, 0);
        // With all tools owned there is no next one to build a special job around. Taking every
        // tenth job gives at most 1000 tries.
        if (!upgrades().AllToolsUnlocked() && jobs % 10 == 0) {
            Job special;
            ASSERT_NO_THROW(special = JobsGenerator::GenerateSpecialLockedJob()) << "tools " << mask;
            ++locked;
            ASSERT_FALSE(special.brokenCarParts.empty());
            // Must be checked before the next tool is granted below, because owning it changes
            // which parts come next.
            EXPECT_TRUE(upgrades().IsPartNextToBeUnlocked(special.brokenCarParts.front().groupName));
            // Once the next tool arrives, the whole job can be done.
            prefs.SetInt(upgrades().GetNextToUnlockTool()->toolName, 1);
            for (auto& broken : special.brokenCarParts)
                ForSubtree(*broken.partGroup, [&](const PartGroup& s) {
                    EXPECT_TRUE(upgrades().IsPartUnlocked(s.GroupName)) << s.GroupName;
                });
        }
    }
    // Shows that the special branch really ran, as its checks would otherwise pass by never being
    // reached.
    EXPECT_GT(locked, 100);
}

// Serves one language's texts from the JSON file in the translations folder beside the catalogue.
// Values that are not strings are dropped, and an unknown key gives an empty string, which the
// tests take as a missing text.
class TableTexts final : public ITextSource {
public:
    explicit TableTexts(const std::string& language) {
        std::ifstream in(std::filesystem::path(content::CatalogueData::ShippedPath()).parent_path() /
                         "translations" / (language + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        const eng::JsonValue root = eng::Json::Parse(text.str());
        for (auto& [key, value] : root.asMap())
            if (value.isString()) texts[key] = value.asString();
    }
    std::string GetText(std::string_view key) const override {
        auto it = texts.find(std::string(key));
        return it == texts.end() ? std::string() : it->second;
    }
    // How many keys start with the prefix: a gap in the numbering cuts a list short of it.
    int Count(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test, and each match adds one.
        for (auto& entry : texts) n += entry.first.rfind(prefix, 0) == 0;
        return n;
    }
    std::map<std::string, std::string> texts;
};

TEST_F(ShippedCatalogueTest, EveryAreaHasSeveralCustomerTextsInEveryLanguage) {
    for (const char* language : {"chinesesimplified", "english"}) {
        TableTexts table(language);
        ASSERT_FALSE(table.texts.empty()) << language;
        // Only the pointer is handed over and the table lives for one turn of the loop, so it must
        // be withdrawn before the turn ends. The ASSERT stands earlier, so its early return cannot
        // leave the pointer behind.
        EconomyInputs::SetTranslations(&table);
        JobsConfig& jobs = *GameConfig::jobsConfig;
        EXPECT_GE(jobs.jobSuccessTexts().size(), 3u) << language;
        // Comparing with the key count finds texts that the list never reaches: keys numbered 1, 2
        // and 4 would give a list of two against a count of three.
        EXPECT_EQ(static_cast<int>(jobs.jobSuccessTexts().size()), table.Count("jobs.goodjob.")) << language;
        EXPECT_GE(jobs.jobFailureTexts().size(), 2u) << language;
        EXPECT_EQ(static_cast<int>(jobs.jobFailureTexts().size()), table.Count("jobs.badjob.")) << language;
        for (auto& area : parts().partGroups) {
            const auto& texts = jobs.JobDescriptions(area.groupType);
            std::string prefix = "jobs.description." + PartTypeKeyName(area.groupType) + ".";
            EXPECT_GE(texts.size(), 3u) << language << " " << area.name;
            // The prefix ends in a dot, so an area whose key name merely begins with this one is
            // not counted.
            EXPECT_EQ(static_cast<int>(texts.size()), table.Count(prefix)) << language << " " << prefix;
        }
        EconomyInputs::SetTranslations(nullptr);
    }
}

TEST_F(ShippedCatalogueTest, EveryShownNameHasAnEnglishText) {
    TableTexts english("english");
    std::vector<std::string> names;
    for (auto& area : parts().partGroups) {
        names.push_back(area.name);
        for (auto& slot : area.parts)
            for (auto& part : slot->Parts) names.push_back(part->Name);
    }
    for (auto& tool : upgrades().toolsDetails) names.push_back(tool->toolName);
    for (auto& garage : content::CatalogueData::Shipped().garages) names.push_back(garage.name);
    // Each name is turned into its key first, so this fails both for a missing entry and for one
    // whose text is empty.
    for (auto& name : names)
        EXPECT_FALSE(english.GetText(NameTranslations::CustomNameToKey(name)).empty()) << name;
}

// Needs no fixture, since Parse is given its text directly. Each case pairs an input with the
// words its error must contain, so that whoever edits the catalogue can find the entry at fault.
TEST(CatalogueDataTest, BadEntriesAreNamed) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {R"({"areas":[{"name":"车身","type":"Roof","depthSummarized":3,"slots":[]}]})",
         "unknown area type Roof"},
        {R"({"areas":[{"name":"车身","type":"Body","depthSummarized":3,"slots":[{"group":"Door","parts":[{"name":"门","price":"x","mass":1}]}]}]})",
         "part 门: \"price\" is not a whole number"},
        {R"({"areas":[],"tools":[],"cars":[{"name":"Van","shape":"van","baseMass":1,"drivetrain":"4WD"}]})",
         "car Van: unknown drivetrain 4WD"},
    };
    for (auto& c : cases) {
        try {
            content::CatalogueData::Parse(c.json);
            // Reached only when Parse returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const content::CatalogueDataError& e) {
            // Looks for the expected words anywhere in the message, so text around them may change
            // freely.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
