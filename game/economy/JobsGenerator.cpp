/*
 * Builds customer jobs as a chain of draws: a difficulty sets a depth, the depth narrows the
 * choice of area, slots of that area are broken until their summed depth reaches it, and reward,
 * time limit and text follow. The job makers first refresh the shared balance pointer, and the set
 * of taken photos carries over between jobs until an offer list resets it. Because the draws share
 * one stream, adding, removing or reordering one shifts the values that later steps and jobs
 * receive in a seeded run.
 */
#include "game/economy/JobsGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/EconomyInputs.h"
#include "game/economy/GameConfig.h"
#include "game/economy/JobsConfig.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"

namespace Gameplay {

// Null until the first job is made; each job maker then points it at the current balance, which
// the reward steps read through Balance().
const IJobsBalance* JobsGenerator::jobsBalance = nullptr;
std::set<std::string> JobsGenerator::photos;

namespace {
// The offers draw from a stream of their own, so that with one seed they do not depend on how many
// frames the per-frame rules (the banner's) drew from the shared generator before them.
eng::RandomGenerator& Draws() {
    return eng::Random::Stream(JobsGenerator::RANDOM_STREAM);
}
// This and the next three helpers turn an empty handle into JobGenerationError, so the steps can
// use the returned reference without a test of their own.
GameConfig& Config() {
    GameConfig* config = GameConfig::instance.Get();
    if (config == nullptr) throw JobGenerationError("No game configuration is loaded");
    return *config;
}
PartsConfig& Parts() {
    PartsConfig* parts = GameConfig::partsConfig.Get();
    if (parts == nullptr) throw JobGenerationError("No parts configuration is loaded");
    return *parts;
}
UpgradesConfig& Upgrades() {
    UpgradesConfig* upgrades = GameConfig::upgradesConfig.Get();
    if (upgrades == nullptr) throw JobGenerationError("No upgrades configuration is loaded");
    return *upgrades;
}
JobsConfig& Jobs() {
    JobsConfig* jobs = GameConfig::jobsConfig.Get();
    if (jobs == nullptr) throw JobGenerationError("No jobs configuration is loaded");
    return *jobs;
}
// Returns a reference into the list, so the list must outlive its use. Where a local list of
// pointers is passed, the caller dereferences the pointer at once and keeps only the catalogue
// object behind it.
template <class T>
const T& Pick(const std::vector<T>& list, const char* what) {
    const T* picked = CatalogueTools::Random(list, Draws());
    if (picked == nullptr) throw JobGenerationError(std::string("Nothing to pick from: ") + what);
    return *picked;
}
// With rewards from 100 to 300, difficulty 0.5 gives 200. Difficulties above 1 give the maximum,
// since the value is clamped.
float RewardLevel(const IJobsBalance& balance, float difficulty) {
    return static_cast<float>(balance.MinReward()) +
           static_cast<float>(balance.MaxReward() - balance.MinReward()) * std::clamp(difficulty, 0.0f, 1.0f);
}
// The result is at least 1 for a difficulty of 0 or more: difficulty 0.5 with a multiplier of 7
// gives 3.5, cut to 3, plus 1, so 4. The negated comparison also catches NaN, which an infinite
// cap times a draw of 0 produces, and treats it as 0.
int DepthFor(const IJobsBalance& balance, float difficulty) {
    float scaled = difficulty * static_cast<float>(balance.PartsDepthSummarizedMultiplier());
    // A single authored tool has an infinite default cap; no catalogue is that deep anyway.
    if (!(scaled < 1e6f)) scaled = scaled >= 1e6f ? 1e6f : 0.0f;
    return static_cast<int>(scaled) + 1;
}
bool Contains(const std::vector<std::shared_ptr<PartGroup>>& taken, const std::string& name) {
    return std::any_of(taken.begin(), taken.end(), [&](auto& s) { return s->GroupName == name; });
}
}  // namespace

// The fallback lets a single step, such as CalculateReward, be called before any job has been
// made.
const IJobsBalance& JobsGenerator::Balance() {
    return jobsBalance != nullptr ? *jobsBalance : EconomyInputs::jobsBalance();
}

void JobsGenerator::ResetTakenPhotos() {
    photos.clear();
}

Picture JobsGenerator::PickCustomerPhoto() {
    const auto& list = Jobs().customerPhotos;
    const Picture* picked = nullptr;
    // The last draw is kept even if taken, so photos repeat only once the list runs short.
    for (int draw = 0; draw < 101; ++draw) {
        picked = &Pick(list, "customer photos");
        // insert reports false for a name already in the set, which leads to another draw. Entries
        // are told apart by name only, so two photos with the same name count as one.
        if (photos.insert(picked->name).second) break;
    }
    return *picked;
}

void JobsGenerator::PickCarAndCustomer(Job& job) {
    job.car = Pick(Config().cars, "cars");
    if (!job.car) throw JobGenerationError("A car entry is empty");
    job.customerPhoto = PickCustomerPhoto();
    // The colour is drawn from the chosen car's own variations, so the car has to be settled
    // first.
    job.colorVariation = Pick(job.car->colorVariations, "colour variations");
}

// Returns a copy because the next read of the job texts refills the list the pick came from.
std::string JobsGenerator::PickDescription(Part::PartType type) {
    return Pick(Jobs().JobDescriptions(type), "job descriptions");
}

Job JobsGenerator::GenerateJob() {
    jobsBalance = &EconomyInputs::jobsBalance();
    // Until a first job is finished, every call gives the tutorial job, and none of the draws
    // below take place.
    if (EconomyInputs::progress().jobsDone() == 0) return TutorialJob();
    const IJobsBalance& balance = Balance();
    Job job;
    PickCarAndCustomer(job);
    // The draw scales the cap that the player's tools allow, so better tools widen the range of
    // difficulties rather than raise each job.
    job.difficulty = Draws().Value() * Upgrades().GetMaxDifficulty();
    int depth = DepthFor(balance, job.difficulty);
    const PartTypesGroup& area = FindDependencyGroup(depth);
    job.partGroupType = area.groupType;
    job.brokenCarParts = GetPartsToBreak(depth, area);
    job.depthSummarized = depth;
    // Needs brokenCarParts filled in, since the price of the fitted parts is the base of the
    // reward.
    job.reward = CalculateReward(job, job.difficulty);
    job.timeLimitInSeconds = static_cast<float>(LerpWithDeviation(
        balance.MinTime(), balance.MaxTime(), balance.PercentTimeDeviation(), job.difficulty));
    job.description = PickDescription(area.groupType);
    job.locked = false;
    // Works back from the reward to how lucky its draw was, so reward, parts and difficulty must
    // be final here.
    job.rarity = CalculateRarity(job);
    return job;
}

Job JobsGenerator::GenerateSpecialLockedJob() {
    jobsBalance = &EconomyInputs::jobsBalance();
    const IJobsBalance& balance = Balance();
    Job job;
    PickCarAndCustomer(job);
    // Lies just past the cap that ordinary jobs scale down by a draw, which places this job beyond
    // the tools owned now.
    job.difficulty = Upgrades().GetMaxDifficulty() + 0.02f;
    int depth = DepthFor(balance, job.difficulty);
    const PartTypesGroup& area = FindDependencyGroupForNextLockedTool(depth);
    job.brokenCarParts = GetPartsToBreakForNextLockedTool(depth, area);
    job.depthSummarized = depth;
    job.partGroupType = area.groupType;
    // Takes the reward level without deviation, so no value is drawn here: fitted parts worth 400
    // and a level of 200 pay 600.
    job.reward =
        CalculateBaseReward(job.brokenCarParts) + static_cast<int>(RewardLevel(balance, job.difficulty));
    job.timeLimitInSeconds = static_cast<float>(LerpWithDeviation(
        balance.MinTime(), balance.MaxTime(), balance.PercentTimeDeviation(), job.difficulty));
    job.description = PickDescription(area.groupType);
    job.locked = true;
    job.rarity = 1;
    return job;
}

// Skips the search by depth and always breaks one wheel slot of the rear left area. Difficulty 0
// puts the reward and the time limit at their minimum, apart from the deviation.
Job JobsGenerator::TutorialJob() {
    jobsBalance = &EconomyInputs::jobsBalance();
    const IJobsBalance& balance = Balance();
    Job job;
    job.car = Pick(Config().cars, "cars");
    if (!job.car) throw JobGenerationError("A car entry is empty");
    job.customerPhoto = Pick(Jobs().customerPhotos, "customer photos");  // not entered in takenPhotos
    job.colorVariation = Pick(job.car->colorVariations, "colour variations");
    job.difficulty = 0;
    const PartTypesGroup* area = nullptr;
    for (auto& candidate : Parts().partGroups)
        if (candidate.groupType == Part::PartType::WheelRL) {
            area = &candidate;
            break;
        }
    if (area == nullptr) throw JobGenerationError("The catalogue has no WheelRL area for the tutorial job");
    job.partGroupType = Part::PartType::WheelRL;
    // The first slot in list order whose name contains "Wheel" is used; the match is
    // case-sensitive.
    auto slot = std::find_if(area->parts.begin(), area->parts.end(),
                             [](auto& s) { return s->GroupName.find("Wheel") != std::string::npos; });
    if (slot == area->parts.end())
        throw JobGenerationError("The WheelRL area has no slot named with \"Wheel\" for the tutorial job");
    // The tutorial's wheel must be replaced: below the health a repair can save.
    job.brokenCarParts.push_back(
        {*slot, (*slot)->GroupName,
         static_cast<int>(Draws().Value() * GameConfig::PART_NEEDS_REPLACING_THRESHOLD)});
    job.depthSummarized = 1;
    job.reward = CalculateReward(job, 0);
    job.timeLimitInSeconds = static_cast<float>(
        LerpWithDeviation(balance.MinTime(), balance.MaxTime(), balance.PercentTimeDeviation(), 0));
    job.description = PickDescription(Part::PartType::WheelRL);
    return job;
}

std::vector<Job> JobsGenerator::GenerateOffers(int count) {
    // Cleared once before the loop, so photos are kept apart within one list but may return in the
    // next.
    ResetTakenPhotos();
    std::vector<Job> offers;
    for (int i = 0; i < count; ++i) offers.push_back(GenerateJob());
    // The locked job is added on top of count, so a list can hold count + 1 offers.
    if (EconomyInputs::progress().jobsDone() > 0 && !Upgrades().AllToolsUnlocked())
        offers.push_back(GenerateSpecialLockedJob());
    return offers;
}

const PartTypesGroup& JobsGenerator::FindDependencyGroup(int depth) {
    std::vector<const PartTypesGroup*> fitting;
    // The comparison is strict: for depth 4 an area of 4.5 fits and one of exactly 4 does not. If
    // none fits, Pick throws.
    for (auto* area : Parts().GetUnlockedPartGroups())
        if (area->depthSummarized > static_cast<float>(depth)) fitting.push_back(area);
    return *Pick(fitting, "areas that fit the job's depth");
}

const PartTypesGroup& JobsGenerator::FindDependencyGroupForNextLockedTool(int depth) {
    auto next = Parts().GetNextToUnlockPartGroups();
    std::vector<const PartTypesGroup*> fitting;
    for (auto* area : next)
        if (area->depthSummarized > static_cast<float>(depth)) fitting.push_back(area);
    // When no area of the next tool is deep enough, any of them will do, so this throws only if
    // there is no such area at all.
    return *Pick(fitting.empty() ? next : fitting, "areas of the next tool");
}

// If A has dependants B and C, and D depends on both, the levels hold 1, 2 and 2 slots and the
// result is 5, with D counted twice.
int JobsGenerator::CalculateDepth(const PartGroup& slot) {
    const PartsConfig& parts = Parts();
    // Level by level over the whole catalogue; a slot reached twice counts twice. The level cap only
    // guards against a dependency loop, which the catalogue check rejects at load.
    int count = 0;
    // One pair of lists swapped level by level: a fresh list moved into `level` on each pass made
    // GCC 12 at -O3 warn falsely (-Wuse-after-free).
    std::vector<const PartGroup*> level{&slot}, next;
    for (int guard = 0; !level.empty() && guard < 256; ++guard) {
        count += static_cast<int>(level.size());
        next.clear();
        for (auto* s : level)
            for (auto* d : parts.DependantsOf(s->GroupName)) next.push_back(d);
        level.swap(next);
    }
    return count;
}

// Fills the depth like a budget with randomly chosen unlocked slots. With depth 4 and a slot of
// cost 3 taken, one of cost 2 is refused because 5 is not below 5, while one of cost 1 brings the
// sum to 4 and ends the loop.
std::vector<BrokenPart> JobsGenerator::GetPartsToBreak(int depth, const PartTypesGroup& area) {
    const UpgradesConfig& upgrades = Upgrades();
    std::vector<std::shared_ptr<PartGroup>> candidates;
    for (auto& slot : area.parts)
        if (upgrades.IsPartUnlocked(slot->GroupName)) candidates.push_back(slot);
    std::vector<std::shared_ptr<PartGroup>> taken;
    int sum = 0;
    if (depth >= 1) {
        // The limit of 100 passes ends the search when no remaining slot fits, so the sum may stay
        // below depth and the list may even be empty.
        for (int i = 0; i < 100 && sum < depth; ++i) {
            std::erase_if(candidates, [&](auto& s) { return Contains(taken, s->GroupName); });
            if (candidates.empty()) continue;
            // Refers to an element of candidates, which stays valid because slots are erased only
            // at the start of the next pass.
            const auto& slot = *CatalogueTools::Random(candidates, Draws());
            int cost = CalculateDepth(*slot);
            if (sum + cost < depth + 1) {  // a slot that does not fit stays a candidate
                taken.push_back(slot);
                sum += cost;
            }
        }
    }
    return CalculatePartsHealth(taken);
}

std::vector<BrokenPart> JobsGenerator::GetPartsToBreakForNextLockedTool(int depth,
                                                                        const PartTypesGroup& area) {
    const UpgradesConfig& upgrades = Upgrades();
    std::vector<std::shared_ptr<PartGroup>> candidates;
    for (auto& slot : area.parts)
        if (upgrades.IsPartUnlocked(slot->GroupName) || upgrades.IsPartNextToBeUnlocked(slot->GroupName))
            candidates.push_back(slot);
    std::vector<std::shared_ptr<PartGroup>> taken;
    int sum = 0;
    bool gotNext = false;
    if (depth >= 1) {
        for (int i = 0; i < 100 && sum < depth; ++i) {
            std::shared_ptr<PartGroup> slot;
            // Until a slot of the next tool has been taken, only such slots are drawn, so the
            // first one taken always needs that tool. If none fits the depth within the 100
            // passes, the result is empty.
            if (!gotNext) {
                std::vector<std::shared_ptr<PartGroup>> next;
                for (auto& s : candidates)
                    if (upgrades.IsPartNextToBeUnlocked(s->GroupName)) next.push_back(s);
                const auto* picked = CatalogueTools::Random(next, Draws());
                if (picked == nullptr) continue;
                slot = *picked;
            } else {
                std::erase_if(candidates, [&](auto& s) { return Contains(taken, s->GroupName); });
                if (candidates.empty()) continue;
                slot = *CatalogueTools::Random(candidates, Draws());
            }
            int cost = CalculateDepth(*slot);
            if (sum + cost < depth + 1) {
                taken.push_back(slot);
                sum += cost;
                // Once true it stays true, and later passes draw from all candidates, including
                // further slots of the next tool.
                gotNext = gotNext || upgrades.IsPartNextToBeUnlocked(slot->GroupName);
            }
        }
    }
    return CalculatePartsHealth(taken);
}

// Draws one health per slot in the order taken, so that order also decides which slot gets which
// value.
std::vector<BrokenPart> JobsGenerator::CalculatePartsHealth(
    const std::vector<std::shared_ptr<PartGroup>>& taken) {
    std::vector<BrokenPart> out;
    out.reserve(taken.size());
    for (auto& slot : taken) {
        // Up to the health that needs work; nearest integer, a value exactly halfway going to the even
        // one (the default rounding mode).
        int health =
            static_cast<int>(std::nearbyint(Draws().Range(0.0f, GameConfig::PART_NEEDS_FIXING_THRESHOLD)));
        out.push_back({slot, slot->GroupName, health});
    }
    return out;
}

// The fitted variant is the first one in the slot's list whose object is active. A slot with none
// throws, which also stops the reward calculation built on it.
const Part& JobsGenerator::GetActivePart(const PartGroup& slot) {
    for (auto& part : slot.Parts)
        if (part->gameobject && part->gameobject->activeSelf()) return *part;
    throw JobGenerationError("Slot " + slot.GroupName + " has no fitted variant");
}

int JobsGenerator::CalculateBaseReward(const std::vector<BrokenPart>& brokenParts) {
    int sum = 0;
    for (auto& broken : brokenParts) sum += GetActivePart(*broken.partGroup).Price;
    return sum;
}

int JobsGenerator::CalculateReward(const Job& job, float difficulty) {
    const IJobsBalance& balance = Balance();
    return CalculateBaseReward(job.brokenCarParts) +
           LerpWithDeviation(balance.MinReward(), balance.MaxReward(), balance.PercentRewardDeviation(),
                             difficulty);
}

// Measures where the reward lies in its possible range. With a level of 200, a deviation of 25
// percent and parts worth 400, the drawn share runs from 150 to 250; a reward of 600 has a share
// of 200, so t is 0.5 and the rarity 0.25.
float JobsGenerator::CalculateRarity(const Job& job) {
    const IJobsBalance& balance = Balance();
    float level = RewardLevel(balance, job.difficulty);
    float p = static_cast<float>(balance.PercentRewardDeviation()) / 100.0f;
    float low = level * (1.0f - p);
    float high = level * (1.0f + p);
    // No deviation range (zero deviation or a zero reward level) means no luck either way.
    if (!(high - low > 0.0f)) return 0.0f;
    float t =
        (static_cast<float>(job.reward) - low - static_cast<float>(CalculateBaseReward(job.brokenCarParts))) /
        (high - low);
    t = std::clamp(t, 0.0f, 1.0f);
    // Squaring keeps average draws low, so only rewards near the top of the range come close to 1.
    return t * t;
}

// Between 100 and 300 with value 0.5 the base is 200; a deviation of 25 percent makes it 150 for r
// = 0, 200 for r = 0.5 and nearly 250 as r nears 1. The draw is made even when the deviation is 0,
// which keeps the stream in step.
int JobsGenerator::LerpWithDeviation(int min, int max, int percentDeviation, float value) {
    float r = Draws().Value();
    float base = static_cast<float>(min) + static_cast<float>(max - min) * std::clamp(value, 0.0f, 1.0f);
    float factor = static_cast<float>(percentDeviation) / 100.0f * (r - 0.5f) * 2.0f + 1.0f;
    // The cast cuts the fraction off instead of rounding, so 199.9 becomes 199.
    return static_cast<int>(factor * base);
}

}  // namespace Gameplay
