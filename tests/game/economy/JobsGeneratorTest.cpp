/*
 * Checks the job generator against a small catalogue whose depths and prices can be worked out by
 * hand. Random results are drawn hundreds of times and compared with the limits that follow from
 * price, difficulty and owned tools, while rarity and depth are compared with exact values.
 * Progress matters throughout: SetUp stores three finished jobs so that ordinary jobs are made,
 * and a test resets that to 0 to get the tutorial job. One test pins a whole list of offers by its
 * hash, so a change in the order of draws shows up there.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/economy/JobsGenerator.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

// Wheel slots: hub <- disc <- wheel, hub <- caliper (subtree of the hub: 4 slots).
class JobsGeneratorTest : public EconomyFixture {
protected:
    // The base SetUp must come first, because it creates the config objects that SetCatalogue and
    // SetTools fill. Bumper, Light and WheelRL are listed by neither tool and so stay reachable
    // without any.
    void SetUp() override {
        EconomyFixture::SetUp();
        SetCatalogue({
            {"车身",
             Part::PartType::Body,
             4,
             {{"Bumper", "", {{"保险杠", 50}}}, {"Light", "", {{"大灯", 30}}}}},
            {"左后轮",
             Part::PartType::WheelRL,
             5,
             {{"HubRL", "", {{"轮毂", 80}}},
              {"BrakeDiscRL", "HubRL", {{"刹车盘", 60}}},
              {"WheelRL", "BrakeDiscRL", {{"钢轮", 90}, {"铝轮", 150}}},
              {"CaliperRL", "HubRL", {{"卡钳", 70}}}}},
            {"发动机",
             Part::PartType::Engine,
             45,  // above depth 41 of the top cap (2 with two tools)
             {{"Block", "", {{"缸体", 300}}},
              {"Head", "Block", {{"缸盖", 400}}},
              {"Plug", "Head", {{"火花塞", 20}}}}},
        });
        SetTools({{"T1", {"BrakeDiscRL", "CaliperRL", "HubRL"}}, {"T2", {"Block", "Head", "Plug"}}});
        SetJobsDone(3);
    }
    int DepthOf(const std::string& partName) {
        return JobsGenerator::CalculateDepth(*parts->GetPartDetails(partName));
    }
};

// A slot counts itself and everything that hangs on it, directly or not. The disc carries the
// wheel, so 1 + 1 = 2; the hub carries disc, wheel and caliper, so 4; the block carries head and
// plug, so 3.
TEST_F(JobsGeneratorTest, DepthCountsTheWholeDependencySubtree) {
    EXPECT_EQ(DepthOf("钢轮"), 1);
    EXPECT_EQ(DepthOf("刹车盘"), 2);
    EXPECT_EQ(DepthOf("轮毂"), 4);
    EXPECT_EQ(DepthOf("缸体"), 3);
}

TEST_F(JobsGeneratorTest, NewPlayerAlwaysGetsTheTutorialJob) {
    SetJobsDone(0);
    // Owning both tools shows that the tutorial depends on the count of finished jobs and not on
    // the tools.
    Own({"T1", "T2"});
    for (int i = 0; i < 200; ++i) {
        Job job = JobsGenerator::GenerateJob();
        ASSERT_EQ(job.brokenCarParts.size(), 1u);
        EXPECT_EQ(job.brokenCarParts[0].groupName, "WheelRL");
        EXPECT_GE(job.brokenCarParts[0].health, 0);
        EXPECT_LE(job.brokenCarParts[0].health, 50);
        EXPECT_EQ(job.partGroupType, Part::PartType::WheelRL);
        EXPECT_EQ(job.depthSummarized, 1);
        EXPECT_EQ(job.difficulty, 0);
        EXPECT_FALSE(job.locked);
        EXPECT_EQ(job.rarity, 0);
        EXPECT_EQ(job.description, "我认为左后轮刹车坏了");
        // Base price of the fitted wheel plus the lowest reward with its deviation, 100 +- 20 %.
        EXPECT_GE(job.reward, 90 + 80);
        EXPECT_LE(job.reward, 90 + 120);
        // The lowest time of 180 seconds with a deviation of 10 %: 180 - 18 = 162 and 180 + 18 =
        // 198.
        EXPECT_GE(job.timeLimitInSeconds, 162);
        EXPECT_LE(job.timeLimitInSeconds, 198);
    }
    EXPECT_TRUE(JobsGenerator::takenPhotos().empty());  // the tutorial's photo is not taken
}

TEST_F(JobsGeneratorTest, WithoutToolsJobsHaveDepthOneToThreeAndOnlyReachableSlots) {
    std::set<int> depths;
    for (int i = 0; i < 2000; ++i) {
        Job job = JobsGenerator::GenerateJob();
        depths.insert(job.depthSummarized);
        // Depth is the truncated difficulty * 20, plus 1. At 0.14 that is 2.8, cut to 2, plus 1,
        // so 3 is the deepest job expected here.
        EXPECT_LE(job.difficulty, 0.14f);
        // A job may come without broken parts. The check then falls back to the body area, whose 4
        // is still above the largest depth of 3.
        const PartTypesGroup* area =
            parts->GetPartGroup(job.brokenCarParts.empty() ? "Bumper" : job.brokenCarParts[0].groupName);
        ASSERT_NE(area, nullptr);
        EXPECT_GT(area->depthSummarized, static_cast<float>(job.depthSummarized));
        int sum = 0;
        for (auto& broken : job.brokenCarParts) {
            EXPECT_TRUE(upgrades->IsPartUnlocked(broken.groupName)) << broken.groupName;
            EXPECT_GE(broken.health, 0);
            EXPECT_LE(broken.health, 80);
            // The subtree depths of all broken slots share one budget: depth 3 can hold a disc (2)
            // and a light (1), but no hub (4).
            sum += JobsGenerator::CalculateDepth(*broken.partGroup);
        }
        EXPECT_LE(sum, job.depthSummarized);
    }
    // With 2000 draws each of the three depths is expected to turn up, so this also fails if one
    // of them can no longer be reached.
    EXPECT_EQ(depths, (std::set<int>{1, 2, 3}));
}

TEST_F(JobsGeneratorTest, ASlotDeeperThanTheBudgetIsNeverTaken) {
    // T1 unlocks the hub, so its absence below comes from its depth of 4 against a budget of 3,
    // not from a missing tool. The reference to the wheel area is valid only until SetCatalogue
    // runs again.
    Own({"T1"});
    const PartTypesGroup& wheel = parts->partGroups[1];
    for (int i = 0; i < 300; ++i)
        for (auto& broken : JobsGenerator::GetPartsToBreak(3, wheel)) EXPECT_NE(broken.groupName, "HubRL");
    // An area whose only slot is too deep gives no broken parts after its 100 draws.
    SetCatalogue({{"左后轮",
                   Part::PartType::WheelRL,
                   9,
                   {{"HubRL", "", {{"轮毂", 80}}},
                    {"A", "HubRL", {{"a", 1}}},
                    {"B", "A", {{"b", 1}}},
                    {"C", "B", {{"c", 1}}}}}});
    SetTools({});
    // The four slots form one chain with depths 4, 3, 2 and 1, so a budget of 3 shuts out only the
    // first. With a budget of 0 nothing fits, as each slot counts at least itself.
    std::vector<BrokenPart> none = JobsGenerator::GetPartsToBreak(3, parts->partGroups[0]);
    for (auto& broken : none) EXPECT_NE(broken.groupName, "HubRL");
    EXPECT_TRUE(JobsGenerator::GetPartsToBreak(0, parts->partGroups[0]).empty());
}

TEST_F(JobsGeneratorTest, PhotosDoNotRepeatWhileUnusedOnesRemain) {
    for (int round = 0; round < 20; ++round) {
        // Taken photos are remembered from job to job, so each round has to start from an empty
        // list.
        JobsGenerator::ResetTakenPhotos();
        std::set<std::string> seen;
        for (std::size_t i = 0; i < jobs->customerPhotos.size(); ++i)
            EXPECT_TRUE(seen.insert(JobsGenerator::GenerateJob().customerPhoto.name).second)
                << "round " << round;
    }
    // Once every photo is taken, a sixth job still gets one.
    EXPECT_FALSE(JobsGenerator::GenerateJob().customerPhoto.name.empty());
}

TEST_F(JobsGeneratorTest, RarityTellsWhereTheRewardDeviationFell) {
    Job job;
    job.difficulty = 0;  // reward level 100, range 80 ... 120 over the base price
    // Only the fitted wheel's price of 90 enters the base reward; the other variant at 150 is
    // ignored.
    job.brokenCarParts =
        JobsGenerator::CalculatePartsHealth({parts->partGroups[1].parts[2]});  // the wheel, 90
    struct Case {
        int reward;
        float rarity;
    };
    // Rarity grows with the square of the position in the range. For 190 the part over the base is
    // 100, half way from 80 to 120, and 0.5 * 0.5 = 0.25. Rewards outside the range are clamped:
    // 290 gives 1 and 0 gives 0.
    for (auto [reward, rarity] : {Case{90 + 120, 1.0f}, Case{90 + 100, 0.25f}, Case{90 + 80, 0.0f},
                                  Case{90 + 200, 1.0f}, Case{0, 0.0f}}) {
        job.reward = reward;
        EXPECT_NEAR(JobsGenerator::CalculateRarity(job), rarity, 1e-5f) << reward;  // 32-bit float steps
    }
    job.difficulty = 3;  // levels stay at their maxima above 1: 500 +- 20 %
    job.reward = 90 + 600;
    EXPECT_NEAR(JobsGenerator::CalculateRarity(job), 1.0f, 1e-5f);
    for (int i = 0; i < 100; ++i) {
        // The factor 5 is clamped to 1, so the middle is 600 and the 10 % deviation gives 540 to
        // 660.
        int time = JobsGenerator::LerpWithDeviation(180, 600, 10, 5.0f);
        EXPECT_GE(time, 540);
        EXPECT_LE(time, 660);
    }
}

TEST_F(JobsGeneratorTest, LockedJobStartsWithASlotOfTheNextTool) {
    // Neither set owns T2, so a next tool exists in both passes: T1 in the first, T2 in the
    // second.
    for (auto owned : {std::vector<std::string>{}, std::vector<std::string>{"T1"}}) {
        // DeleteAll also wipes the count of finished jobs, so that has to be stored again before
        // the tools.
        prefs.DeleteAll();
        SetJobsDone(3);
        for (auto& t : owned) prefs.SetInt(t, 1);
        Tool* next = upgrades->GetNextToUnlockTool();
        float cap = upgrades->GetMaxDifficulty();
        for (int i = 0; i < 300; ++i) {
            Job job = JobsGenerator::GenerateSpecialLockedJob();
            ASSERT_FALSE(job.brokenCarParts.empty());
            const auto& first = job.brokenCarParts[0].groupName;
            EXPECT_NE(std::find(next->unlockedPartGroups.begin(), next->unlockedPartGroups.end(), first),
                      next->unlockedPartGroups.end())
                << first;
            EXPECT_TRUE(job.locked);
            EXPECT_EQ(job.rarity, 1);
            // The step of 0.02 puts the job just above what the player can reach now. A cap of
            // 0.14 would give 0.16; times 20 is 3.2, cut to 3, plus 1 makes depth 4.
            EXPECT_FLOAT_EQ(job.difficulty, cap + 0.02f);
            EXPECT_EQ(job.depthSummarized, static_cast<int>(job.difficulty * 20) + 1);
            // No deviation: base price plus the interpolated reward level, truncated.
            int base = JobsGenerator::CalculateBaseReward(job.brokenCarParts);
            // A difficulty of 0.5 adds 300; from 1 upwards the addition stays at 500.
            EXPECT_EQ(job.reward, base + static_cast<int>(100 + 400 * std::min(job.difficulty, 1.0f)));
        }
    }
}

TEST_F(JobsGeneratorTest, SeededRunsGiveTheSameOffersWhateverElseDraws) {
    // Seeds the shared generator, moves it on by the given number of draws and returns one line
    // per offer with all that the player would see. Equal traces for 0, 30 and 198 draws mean the
    // offers do not depend on how far the shared generator has moved, nor on offers made by an
    // earlier run.
    auto run = [&](int sharedDraws) {
        eng::Random::InitState(77);
        // What the per-frame rules draw from the shared generator while the title stays up.
        for (int i = 0; i < sharedDraws; ++i) eng::Random::value();
        std::vector<std::string> trace;
        for (auto& job : JobsGenerator::GenerateOffers(7)) {
            std::string line = job.customerPhoto.name + "|" + std::to_string(job.reward) + "|" +
                               std::to_string(job.timeLimitInSeconds) + "|" + job.description;
            // Broken parts are appended in their own order, so a mere reordering changes the trace
            // as well.
            for (auto& b : job.brokenCarParts) line += "|" + b.groupName + ":" + std::to_string(b.health);
            trace.push_back(line);
        }
        return trace;
    };
    auto first = run(0);
    EXPECT_EQ(first.size(), 8u);  // seven offers and the locked one
    EXPECT_EQ(run(30), first);
    EXPECT_EQ(run(198), first);
    // Pinned: a change that shifts the offers of this seed and history shows here. When the shift is
    // meant, the trace printed below is the new list to check and the new value to pin.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    std::string text;
    for (auto& line : first) text += line + "\n";
    // FNV-1a over the bytes of the text; the 64-bit product wraps by design. The bytes are read as
    // unsigned char because a signed one would extend its sign for the Chinese text and change the
    // hash.
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ull;
    EXPECT_EQ(hash, 10586422495432245667ull) << text;
    // With both tools owned no next tool remains, so the locked job is left out and 3 offers stay
    // 3.
    Own({"T1", "T2"});
    EXPECT_EQ(JobsGenerator::GenerateOffers(3).size(), 3u);  // nothing left to lock
}

TEST_F(JobsGeneratorTest, MissingCatalogueEntriesFailWithAClearError) {
    // An empty photo list stops generation with an exception, after a warning that the fixture's
    // log listener has collected.
    jobs->customerPhotos.clear();
    EXPECT_THROW(JobsGenerator::GenerateJob(), JobGenerationError);
    EXPECT_EQ(warnings.back(), "Array is null or empty");
    // A slot without a fitted variant cannot be priced.
    parts->partGroups[0].parts[0]->Parts[0]->gameobject->SetActive(false);
    EXPECT_THROW(JobsGenerator::GetActivePart(*parts->partGroups[0].parts[0]), JobGenerationError);
}

}  // namespace
