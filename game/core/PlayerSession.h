#pragma once
// The number of the current session, counted up once per application start and kept in the store.
namespace Common {

class PlayerSession {
public:
    static constexpr const char* KEY = "playerSessionNo";
    static void IncrementSessionNo();
    // The stored number; 0 before the first start completed.
    static int GetSessionNo();
};

}  // namespace Common
