#pragma once
// The broadcast for in-game events. Listeners may be added and removed from any thread: the list is
// replaced as a whole, so a broadcast in progress keeps calling the list it started with.
#include <cstdint>
#include <functional>

#include "game/telemetry/GameEvent.h"

namespace Common {

class GameEventsManager {
public:
    using Listener = std::function<void(const GameEvent&)>;

    // Returns the token that removes the listener again.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t token);
    // Calls every listener with the event, in the order they were added.
    static void Propagate(const GameEvent& ev);
};

}  // namespace Common
