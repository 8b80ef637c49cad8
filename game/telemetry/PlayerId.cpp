/*
 * Asks the device on each call and caches nothing here.
 */
#include "game/telemetry/PlayerId.h"

#include "engine/platform/Device.h"

namespace Common {

std::string PlayerId::GetId() {
    return eng::Device::deviceUniqueIdentifier();
}

}  // namespace Common
