#include "device/DeviceLocator.h"

namespace orvex {

// PLACEHOLDER until the locator lands.
LocatedDevice locateDevice(FileSystem&, const std::function<void(const std::string&)>&, const std::function<void()>&)
{
    return {};
}

} // namespace orvex
