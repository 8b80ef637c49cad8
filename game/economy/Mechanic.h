#pragma once
// The job-list vocabulary: how lucky an offer's reward is and how hard the job looks.
namespace Gameplay::Mechanic {

enum class Rarity { COMMON = 0, RARE = 1, UNIQUE = 2 };
enum class Difficulties { EASY = 0, MEDIUM = 1, HARD = 2 };

}  // namespace Gameplay::Mechanic
