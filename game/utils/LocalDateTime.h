#pragma once
// Local date and time as the delivery store keeps it: seconds on the local clock, no time zone.
#include <chrono>

namespace Gameplay {

using LocalDateTime = std::chrono::local_time<std::chrono::duration<double>>;

}  // namespace Gameplay
