#pragma once
// Makes up customer jobs from the catalogue, the player's tools and finished jobs and the balance
// values. Every random value comes from the engine's stream "jobs", drawn in a fixed order, so that a
// seeded run gives the same jobs for the same history, however long any screen stayed up.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/economy/Job.h"
#include "game/economy/PartTypesGroup.h"

namespace Gameplay {

class IJobsBalance;

// The catalogue cannot give a job (an empty list of cars, colours, photos or fitting areas).
class JobGenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JobsGenerator {
public:
    static constexpr const char* RANDOM_STREAM = "jobs";

    static Job GenerateJob();
    static Job GenerateSpecialLockedJob();
    static Job TutorialJob();
    static void ResetTakenPhotos();
    // A whole offer list as the job list builds it: photos reset, `count` jobs, then the locked job
    // when the player has finished a job and a tool is still to buy.
    static std::vector<Job> GenerateOffers(int count);

    // Steps, public for the catalogue checks and tests.
    static Picture PickCustomerPhoto();
    static const PartTypesGroup& FindDependencyGroup(int depth);
    static const PartTypesGroup& FindDependencyGroupForNextLockedTool(int depth);
    static std::vector<BrokenPart> GetPartsToBreak(int depth, const PartTypesGroup& area);
    static std::vector<BrokenPart> GetPartsToBreakForNextLockedTool(int depth, const PartTypesGroup& area);
    static std::vector<BrokenPart> CalculatePartsHealth(const std::vector<std::shared_ptr<PartGroup>>& taken);
    static int CalculateReward(const Job& job, float difficulty);
    static int CalculateBaseReward(const std::vector<BrokenPart>& brokenParts);
    static float CalculateRarity(const Job& job);
    static const Part& GetActivePart(const PartGroup& slot);
    // The number of slots that must come off the car to reach this one, the slot included.
    static int CalculateDepth(const PartGroup& slot);
    static int LerpWithDeviation(int min, int max, int percentDeviation, float value);

    static const std::set<std::string>& takenPhotos() { return photos; }

private:
    static const IJobsBalance& Balance();
    static void PickCarAndCustomer(Job& job);
    static std::string PickDescription(Part::PartType type);

    static const IJobsBalance* jobsBalance;
    static std::set<std::string> photos;
};

}  // namespace Gameplay
