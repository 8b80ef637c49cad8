#pragma once
// A customer job: the car and its paint, the customer, the area, the broken slots, the reward, the
// time limit and how lucky the reward draw was. Made by JobsGenerator, kept by the offer list and,
// once accepted, as the current job.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/economy/BrokenPart.h"
#include "game/economy/CarColorVariation.h"
#include "game/economy/CarModel.h"
#include "game/economy/Picture.h"

namespace Gameplay {

struct Job {
    Picture customerPhoto;
    int depthSummarized = 0;
    float difficulty = 0;
    float timeLimitInSeconds = 0;
    int reward = 0;
    std::string description;
    std::shared_ptr<const CarModel> car;
    // The car the workshop spawned for this job, once it did; empty before.
    eng::Handle<eng::GameObject> spawnedCar;
    std::vector<BrokenPart> brokenCarParts;
    Part::PartType partGroupType = Part::PartType::None;
    CarColorVariation colorVariation;
    float rarity = 0;
    bool locked = false;
    float jobsStartTime = 0;
    bool analysisDone = false;
};

}  // namespace Gameplay
