#pragma once
// The Unix time used for stored time stamps and event rows.
#include <cstdint>

namespace Common {

class Util {
public:
    // Whole seconds since 1970-01-01 00:00:00 UTC, truncated to 32 bits as the store and the server keep it.
    static std::int32_t now();
};

}  // namespace Common
