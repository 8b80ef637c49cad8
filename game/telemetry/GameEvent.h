#pragma once
// Base of the in-game events that GameEventsManager broadcasts.
namespace Common {

class GameEvent {
public:
    virtual ~GameEvent() = default;
};

}  // namespace Common
