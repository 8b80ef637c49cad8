/*
 * Breaks a sound catalogue in one place at a time and requires CatalogueCheck to throw a
 * CatalogueError whose text names the bad entry. Sound() fills the fixture's areas, tools, photos,
 * garage and car; a case then edits that shared state, the part indices are rebuilt and Check runs
 * on the result. The second test does the same for a garage scene, except that its cases build on
 * one another. Messages are matched by substring, so wording around the named entry is free to
 * change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/economy/CatalogueCheck.h"
#include "game/economy/GarageConfig.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

class CatalogueCheckTest : public EconomyFixture {
protected:
    // A sound catalogue; each case breaks one thing.
    void Sound() {
        // The cases address areas by this order: 0 is the bodywork, 1 the rear-left wheel, 2 the
        // engine. The wheel slots form a chain from HubRL over BrakeDiscRL to WheelRL. Of the
        // depths 4, 5 and 45 only the last is above 41, which the final case relies on.
        SetCatalogue({
            {"车身", Part::PartType::Body, 4, {{"Bumper", "", {{"保险杠", 50}}}}},
            {"左后轮",
             Part::PartType::WheelRL,
             5,
             {{"HubRL", "", {{"轮毂", 80}}},
              {"BrakeDiscRL", "HubRL", {{"刹车盘", 60}}},
              {"WheelRL", "BrakeDiscRL", {{"钢轮", 90}}}}},
            {"发动机",
             Part::PartType::Engine,
             45,
             {{"Battery", "", {{"电瓶", 120}}},
              {"Block", "", {{"缸体", 300}}},
              {"Head", "Block", {{"缸盖", 400}}}}},
        });
        // WheelRL is listed by no tool and is therefore open from the start, so the disc that T1
        // opens is not left under a locked wheel.
        SetTools({{"T1", {"BrakeDiscRL", "HubRL"}}, {"T2", {"Block", "Head"}}});
        jobs->customerPhotos = {{"photo0", nullptr}, {"photo1", nullptr}};
        // Sound() runs again before each case on the same config, so old entries must go before
        // the single new one is pushed.
        config->garageDetails.clear();
        config->garageDetails.push_back({{"Garages/Garage0", nullptr}, "Garage0"});
        config->cars.clear();
        auto car = std::make_shared<CarModel>();
        car->name = "TestCar";
        car->carTemplate =
            std::make_shared<const eng::Template>("TestCar", [] { return eng::GameObject::Create("Car"); });
        car->colorVariations.push_back({});
        config->cars.push_back(car);
    }
    void Check() { CatalogueCheck::Check(*config, EconomyInputs::upgradesBalance(), 20); }
};

TEST_F(CatalogueCheckTest, TheErrorNamesTheBadEntry) {
    Sound();
    ASSERT_NO_THROW(Check());
    struct Case {
        const char* expected;
        std::function<void()> breakIt;
    };
    auto slot = [this](int area, int index) { return parts->partGroups[area].parts[index]; };
    // The loop case makes HubRL depend on WheelRL, which leads over BrakeDiscRL back to HubRL.
    // Adding WheelRL to T2 means that T1 alone would open the disc but not the wheel on it. The
    // names coins and garage2 are refused because stock is stored under the part or tool name, in
    // the same store as the money and garage keys.
    const Case cases[] = {
        {"part 钢轮 is listed twice", [&] { slot(0, 0)->Parts[0]->Name = "钢轮"; }},
        {"slot WheelRL depends on Axle, which is no slot", [&] { slot(1, 2)->Dependency = "Axle"; }},
        {"dependency loop", [&] { slot(1, 0)->Dependency = "WheelRL"; }},
        {"slot HubRL has no fitted (active) variant",
         [&] { slot(1, 0)->Parts[0]->gameobject->SetActive(false); }},
        {"has no slot whose name contains \"Wheel\"",
         [&] {
             slot(1, 2)->GroupName = "Rim";
             slot(1, 2)->Dependency = "";
         }},
        {"slot BrakeDiscRL can be unlocked while WheelRL, mounted on it, stays locked",
         [&] { upgrades->toolsDetails[1]->unlockedPartGroups.push_back("WheelRL"); }},
        {"slot Head is unlocked by more than one tool",
         [&] { upgrades->toolsDetails[0]->unlockedPartGroups.push_back("Head"); }},
        {"tool T2 unlocks Turbo, which is no slot",
         [&] { upgrades->toolsDetails[1]->unlockedPartGroups.push_back("Turbo"); }},
        {"part coins takes a fixed store key", [&] { slot(0, 0)->Parts[0]->Name = "coins"; }},
        {"tool garage2 takes a fixed store key", [&] { upgrades->toolsDetails[0]->toolName = "garage2"; }},
        {"there are no customer photos", [&] { jobs->customerPhotos.clear(); }},
        {"car TestCar has no colour variations",
         [&] {
             // The replacement keeps the name and the template, so the empty colour list is the
             // only difference from the sound car.
             config->cars[0] = std::make_shared<CarModel>(
                 CarModel{.name = "TestCar", .carTemplate = config->cars[0]->carTemplate});
         }},
        // With both tools the cap is 2: a job of depth 41 needs an area above it.
        {"no unlocked area fits a job of depth 41", [&] { parts->partGroups[2].depthSummarized = 30; }},
    };
    for (const Case& c : cases) {
        Sound();
        c.breakIt();
        // The edits above change names directly in the slots, so the indices have to be rebuilt to
        // match them.
        parts->BuildIndices();
        try {
            Check();
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(CatalogueCheckTest, AGarageNeedsItsPivotsAndNoMorePropsThanTools) {
    Sound();
    auto* scene = eng::GameObject::Create("Garage0");
    auto* garage = scene->AddComponent<GarageConfig>();
    auto* pivot = eng::GameObject::Create("CarPivot", scene->transform());
    auto check = [&] { CatalogueCheck::CheckGarage(*garage, *config, "Garage0"); };
    struct Case {
        const char* expected;  // empty: accepted
        std::function<void()> set;
    };
    // The order matters, as nothing is reset between cases: the pivots set by the second and third
    // stay in place for the rest. Sound() has two tools, so two props pass and the third is
    // refused.
    const Case cases[] = {
        {"garage Garage0 has no car pivot", [] {}},
        {"garage Garage0 has no camera pivot", [&] { garage->carPivot = pivot->transform(); }},
        {"", [&] { garage->cameraPivot = pivot->transform(); }},
        {"", [&] { garage->upgradesObjects.assign(2, eng::Handle<eng::GameObject>(pivot)); }},
        {"garage Garage0 shows more tool props than there are tools",
         [&] { garage->upgradesObjects.emplace_back(pivot); }},
    };
    for (const Case& c : cases) {
        c.set();
        if (std::string(c.expected).empty()) {
            EXPECT_NO_THROW(check());
            continue;
        }
        try {
            check();
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
