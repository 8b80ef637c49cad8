#pragma once
// The player's identifier, sent with every statistics and cross-promotion request.
#include <string>

namespace Common {

class PlayerId {
public:
    // The device's unique identifier, unchanged.
    static std::string GetId();
};

}  // namespace Common
